/*
 * Loads the packaged effects one at a time and sorts the faulty ones into two reports.
 * `checkMissEffect` fills the queue, and `OnUpdate` then takes one step whenever `mIsCreateSucc`
 * is set: it starts the next effect, or writes the reports once the queue is empty. That flag and
 * `mAwaited` carry the state between frames: an effect ends in `FXCreateSuccess` or in
 * `SkipEffect`, and both clear `mAwaited` and set the flag again.
 */
#include "fx/effects/effect_check_test.h"

#include <algorithm>
#include <filesystem>

#include "foundation/common/util.h"
#include "fx/effects/scene_fx.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/particles/ribbon_renderer.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr std::string_view kBundleSuffix = ".prefab.abnd";
constexpr char kReportFolder[] = "effect_check_file";

// Turns bundle files into effect names: "boss/fire.prefab.abnd" below the folder loses its 12 last
// characters and becomes "boss/fire". Directory iteration has no fixed order, so the sort is what
// makes two runs play and report the effects alike.
std::deque<std::string> ListEffects() {
    const std::filesystem::path folder = Util::GetReadOnlyPath(Util::GetAssetPath("effect"));
    std::deque<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = file.path().lexically_relative(folder).generic_string();
        if (path.ends_with(kBundleSuffix)) names.push_back(path.substr(0, path.size() - kBundleSuffix.size()));
    }
    std::ranges::sort(names);
    return names;
}

// A material whose shader has no main texture property passes without a texture. One that has the
// property needs a texture, except under the rim shader, for which an empty one is accepted.
bool IsIncomplete(const Material* material) {
    if (!material || !material->GetShader()) return true;
    const std::string& shader = material->GetShader()->Name();
    if (Contains(shader, "InternalErrorShader")) return true;
    return material->HasProperty(Material::MainTextureId()) && !material->MainTexture() &&
           !Contains(shader, "S5/Particles/TransparentRim");
}

// A particle system is judged through the renderer beside it: a missing renderer counts as a
// finding, a disabled one does not. For mesh and ribbon renderers the enabled state is not looked
// at. Other components give false, and the `&&` then skips the cast to `Renderer`.
bool DrawsIncompletely(Component* component) {
    if (auto* system = Cast<ParticleSystem>(component)) {
        const auto* renderer = system->GetSceneObject().GetComponent<ParticleRenderer>();
        return !renderer || (renderer->Enabled() && IsIncomplete(renderer->SharedMaterial()));
    }
    const bool is_checked = Cast<MeshRenderer>(component) || Cast<RibbonRenderer>(component);
    return is_checked && IsIncomplete(Cast<Renderer>(component)->SharedMaterial());
}

// Cuts a name at its first space, so "fire (1)" is listed as "fire"; without a space the whole
// name stays. An empty list still replaces the file, with empty text. An `Error` is caught here so
// that a failure in one report does not prevent the other.
void WriteReport(std::string_view file, const std::vector<std::string>& names, std::string_view finding) {
    const std::string path = Format("{0}/{1}", kReportFolder, file);
    std::string text;
    for (const std::string& name : names) text += Format("{0}   {1}\n", name.substr(0, name.find(' ')), finding);
    try {
        ReplaceFile(path, text);
        YLog::Log("检测成功，文件生成在{0}！！！", path);
    } catch (const Error& failure) {
        YLog::LogWarning("checkMissEffect: {0}", failure.what());
    }
}

}  // namespace

VYR_DESCRIBE(EffectCheckStarter) {}

void EffectCheckTest::checkMissEffect() {
    YLog::Log("checkMissEffect  正在检查中...");
    // Ends a check that is still under way before the lists are cleared. `SkipEffect` needs the
    // old `mAwaitedName` for its warning.
    if (mAwaited) SkipEffect("was still loading when the check began again");
    miss_mat_prefab_list.clear();
    active_prefab_list.clear();
    file_list = ListEffects();
    obj = SceneObject::Create();
    // Set after `ListEffects`, which can throw: a first check that fails there leaves both flags
    // false, and `OnUpdate` stays idle.
    mIsCreateSucc = mIsUpdate = true;
}

void EffectCheckTest::OnUpdate() {
    // Comes before the flag is read, so an effect that times out makes room for its successor in
    // the same call. With a start at 100 s the deadline is 110 s, and the first update past it
    // skips the effect.
    if (mAwaited && Time::RealTime() > mDeadline) SkipEffect("did not load");
    // Reading the flag also clears it. This keeps a second effect from starting while one is
    // awaited, and the reports from being written again in later frames.
    if (!std::exchange(mIsCreateSucc, false)) return;
    if (file_list.empty()) return WriteReports();
    mAwaitedName = std::move(file_list.front());
    file_list.pop_front();
    StartEffect(mAwaitedName);
}

void EffectCheckTest::StartEffect(const std::string& name) {
    YLog::Log(name);
    mAwaited = CSceneFxManager::Instance().CreateSceneFx();
    mDeadline = Time::RealTime() + kTimeOut;
    mAwaited->Create(name, {}, SceneFx::SceneFxType::PlayOnceDestroy, FxWeight::DestroyOnLoad,
                     SceneFx::mSuccessCallBack([self = Share(this)](SceneFx& fx) { self->FXCreateSuccess(fx); }));
    SceneObject* object = mAwaited->GetSceneobject();
    if (!object) return SkipEffect("was not created");
    if (obj) object->GetTransform().SetParent(&obj->GetTransform());
}

// Needs a non-null `mAwaited`. The member is emptied before `Destroy` runs, so whatever that call
// sets off finds no awaited effect.
void EffectCheckTest::SkipEffect(std::string_view reason) {
    YLog::LogWarning("checkMissEffect: {0} {1}", mAwaitedName, reason);
    std::exchange(mAwaited, nullptr)->Destroy();
    mIsCreateSucc = true;
}

void EffectCheckTest::FXCreateSuccess(SceneFx& fx) {
    const SceneObject& root = *fx.GetSceneobject();
    // Tests the node's own flag, so an active child of an inactive parent is not itself a finding.
    // However many nodes match, the effect is listed once.
    const auto is_inactive = [](const Transform* node) { return !node->GetSceneObject().ActiveSelf(); };
    if (std::ranges::any_of(root.GetComponentsInChildren<Transform>(Inactive::Include), is_inactive)) {
        active_prefab_list.push_back(root.Name());
    }
    if (std::ranges::any_of(root.GetComponentsInChildren<Component>(Inactive::Include), DrawsIncompletely)) {
        miss_mat_prefab_list.push_back(root.Name());  // It is left to play, for the developer to see.
    } else {
        fx.Destroy();
    }
    // Dropped after the last use of `fx`, because this reference may be what keeps it alive. It
    // also ends the timeout for an effect that is left playing.
    mAwaited = nullptr;
    mIsCreateSucc = true;
}

void EffectCheckTest::WriteReports() const {
    WriteReport("playing_miss_mat_prefab.log", miss_mat_prefab_list, "丢失了材质或贴图");
    WriteReport("playing_active_prefab.log", active_prefab_list, "存在active为false");
}

}  // namespace vyr
