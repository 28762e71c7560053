// Lays the sample's actors out as the bundles that the model builders load. For a model "hero" these are "hero_bone",
// "hero_anim", "hero_mat", and "hero_<part>" for each part, or "hero" for a lone one.

#include "tools/sample_art/actors.h"

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/engine/animation/wrap_mode.h"
#include "tools/art/noise.h"
#include "tools/art/recipe.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

// Clips that end in a lasting state, "die" and "open", hold their last pose. Others, such as
// "attack" and "hit", play once.
WrapMode WrapModeOf(std::string_view clip) {
    if (clip == "idle" || clip == "run") return WrapMode::Loop;
    return clip == "die" || clip == "open" ? WrapMode::ClampForever : WrapMode::Once;
}

void AddActor(Content& content, std::string_view folder, const std::string& name, const Model& model) {
    const auto add = [&](const std::string& bundle, std::string_view file, Bytes data) {
        content.AddToBundle(Format("model/{0}/{1}.abnd", folder, bundle), file, std::move(data));
    };
    add(name + "_bone", "characterbase.skeleton.glb", Model{.bones = model.bones}.ToGlb());
    for (const Part& part : model.parts) {
        // Each part carries the full skeleton, even bones it does not use, because its vertices
        // refer to bones by their index in that list.
        const Model alone{.parts = {{part.name, SamplePalette().Apply(part.mesh)}}, .bones = model.bones};
        add(model.parts.size() == 1 ? name : name + '_' + part.name, "meshHolder.part.glb", alone.ToGlb());
    }

    Json clips;
    for (const Clip& clip : model.clips) clips["settings"][clip.name]["wrapMode"] = WrapModeOf(clip.name);
    add(name + "_anim", name + ".clips.glb", Model{.bones = model.bones, .clips = model.clips}.ToGlb());
    add(name + "_anim", "bundle.json", WriteJson(clips));

    // The picture has to come from the same palette that was applied to the parts above.
    add(name + "_mat", "palette.png", SamplePalette().Picture().Png());
}

const Recipe kActors("actors", [](Content& content) {
    AddActor(content, "characters", "hero", Hero());
    AddActor(content, "monster", "slime", Slime());
    AddActor(content, "monster", "boar", Boar());
    AddActor(content, "item", "chest", Chest());
});

}  // namespace

// Finds the first key later than t and blends from the one before it; past the last key, that
// key's value stays. With {0, 0}, {0.25, 1}, {1, 0}, t = 0.125 is halfway to the first peak and
// gives 0.5. The keys must be in order of time, and there must be at least one, since the first is
// read unchecked.
float Through(float t, std::initializer_list<Vector2> keys) {
    Vector2 before = *keys.begin();
    for (const Vector2& key : keys) {
        if (t < key.x) return Lerp(before.y, key.y, SmoothStep(before.x, key.x, t));
        before = key;
    }
    return before.y;
}

}  // namespace vyr::art
