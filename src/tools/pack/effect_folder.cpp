// Packs the effect folder: a bundle for each effect, material and texture, and the files that tell the client which
// of them belong together. docs/content.md describes the sources.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/engine/system/application.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/release.h"

namespace vyr::pack {
namespace {

namespace fs = std::filesystem;

// Add matches these endings against a lower-case copy of the path, so they must stay in lower case
// themselves.
constexpr std::string_view kEffectSuffix = ".object.json";
constexpr std::string_view kMaterialSuffix = ".material.json";
constexpr std::string_view kBundleSuffix = ".abnd";
/// How references name the folder.
constexpr std::string_view kFolder = "effect/";

/// The kinds of property in a material's description.
enum PropertyKind { kColor = 0, kVector = 1, kFloat = 2, kTexture = 4 };

// Cuts by length alone and does not look at what it cuts, so callers check the ending first. That
// lets "Hit.OBJECT.JSON" become "Hit" once its lower-case copy has matched.
std::string Without(std::string_view text, std::string_view suffix) {
    return std::string(text.substr(0, text.size() - suffix.size()));
}

// Bundles go by their dependency names: their paths from the effect folder, without ".abnd".
std::string MaterialBundle(std::string_view material) {
    return Format("Texture/{0}.mat", material);
}

// Each picture gets ".png" here, so "glow.jpg" becomes "Texture/glow.png" too. AddConfiguration
// finds the textures by that ending.
std::string TextureBundle(std::string_view texture) {
    return Format("Texture/{0}.png", texture);
}

// "Texture/glow.mat" becomes "effect/Texture/glow.mat.abnd". NoteReferences undoes this, so the
// two must change together.
std::string ReferenceTo(std::string_view bundle) {
    return Format("{0}{1}{2}", kFolder, bundle, kBundleSuffix);
}

Json Part(const std::string& property, PropertyKind kind, Json value) {
    return {{"Item1", property}, {"Item2", kind}, {"Item3", std::move(value)}};
}

// Numbers left out become 0: [1, 0.5] gives x 1, y 0.5, z 0 and w 0. Anything but a list of
// numbers throws in the conversion.
Json ToVector(const Json& list) {
    auto numbers = list.get<std::vector<double>>();
    if (numbers.size() > 4) throw Error("a vector has at most 4 numbers");
    numbers.resize(4);
    return {{"x", numbers[0]}, {"y", numbers[1]}, {"z", numbers[2]}, {"w", numbers[3]}};
}

/// Replaces each plain name in a list of "materials" by the reference to that shared material.
void ExpandMaterialNames(Json& node) {
    // Works at any depth, since a list of "materials" may sit in any nested object. For an array
    // `contains` is false, so only objects get past it.
    if (!node.is_structured()) return;
    for (Json& child : node) ExpandMaterialNames(child);
    if (!node.contains("materials")) return;
    for (Json& material : node["materials"]) {
        // An entry that is not a plain name, such as a reference written out in full, stays as it
        // is.
        if (!material.is_string()) continue;
        const std::string name = material;
        material = {{"$asset", name}, {"bundle", ReferenceTo(MaterialBundle(name))}};
    }
}

// Collects everything for one run over the folder. Add sends each file to the method for its kind,
// which appends finished bundles to mFiles and records in mNeeds what they refer to. Only when all
// files are in can AddConfiguration follow those references, as one may point to a file that comes
// later in the list.
class EffectFolder {
public:
    EffectFolder(const Source& folder, const PackContext& context) : mFolder(folder), mContext(context) {}

    // Moves the members out, so it can run only once, on an object that is given up.
    std::vector<PackedFile> Pack() && {
        for (const std::string& file : ListFiles(mFolder.path)) {
            // An error that already names a file, as one about a picture does, passes through
            // Blaming unchanged.
            Blaming(mFolder.path + '/' + file, [&] { Add(file); });
        }
        // Waits for the loop to end, because each material adds its description to the list that
        // is moved away here.
        AddBundle("Texture/material_datas", std::move(mDescriptionAssets));
        AddConfiguration();
        return std::move(mFiles);
    }

private:
    void Add(const std::string& file) {
        const std::string path = mFolder.path + '/' + file;
        const std::string lower = ToLower(file);
        // Comes before the other endings, so that "boss/Hit.abnd/a.object.json" belongs to the
        // bundle "boss/Hit" and does not become an effect. The position found in the lower-case
        // copy is used on the original, so both must be equally long.
        if (const size_t end = lower.find(".abnd/"); end != std::string::npos) {
            AddFileOfBundle(file.substr(0, end), path);
        } else if (lower.ends_with(kEffectSuffix)) {
            AddEffect(Without(file, kEffectSuffix), ReadObject(path));
        } else if (lower.ends_with(kMaterialSuffix)) {
            // The material's folder is dropped, since effects name a material without one:
            // "fire/glow.material.json" is "glow". Effects keep their folders.
            AddMaterial(fs::path(Without(file, kMaterialSuffix)).filename(), path);
        } else if (!lower.ends_with(".png") && !lower.ends_with(".jpg")) {
            // Pictures pass without being packed here. AddTexture packs them when a material names
            // them, so an unused one stays out of the package.
            throw Error("neither an effect, a material, a picture nor part of a bundle");
        }
    }

    static Json ReadObject(const std::string& path) {
        Json json = ParseJson(Source{path}.Read());
        if (!json.is_object()) throw Error("expected a JSON object");
        return json;
    }

    void AddBundle(const std::string& bundle, std::vector<PackedAsset> assets) {
        // Makes an entry even for a bundle that needs nothing, because Gather takes a name without
        // an entry for a missing bundle. Needs noted earlier, as AddMaterial does, are kept.
        mNeeds[bundle];
        mFiles.push_back({Format("{0}/{1}{2}", mFolder.name, bundle, kBundleSuffix),
                          WriteBundle(ReferenceTo(bundle), std::move(assets))});
    }

    /// An ordinary bundle is packed as anywhere else, when its first file comes up.
    void AddFileOfBundle(const std::string& bundle, const std::string& path) {
        // True only for the bundle's first file. The whole folder is packed then, and later files
        // only add their references.
        if (mNeeds.try_emplace(bundle).second) {
            const std::string tail = Format("/{0}{1}", bundle, kBundleSuffix);
            const Source folder{mFolder.path + tail, mFolder.name + tail};
            mFiles.push_back({folder.name, PackContentBundle(folder, mContext)});
        }
        const std::string lower = ToLower(path);
        if (lower.ends_with(kEffectSuffix) || lower.ends_with(kMaterialSuffix))
            NoteReferences(bundle, ReadObject(path));
    }

    void AddEffect(const std::string& name, Json object) {
        const std::string bundle = name + ".prefab";
        // Must come before both writing and NoteReferences: the client gets the full references,
        // and plain names would not be noted as needs.
        ExpandMaterialNames(object);
        AddBundle(bundle, {{fs::path(name).filename(), "ObjectTemplate", WriteJson(object)}});
        NoteReferences(bundle, object);
    }

    void NoteReferences(const std::string& bundle, const Json& node) {
        if (!node.is_structured()) return;
        for (const Json& child : node) NoteReferences(bundle, child);
        // `value` throws on an array, so it is called only once `contains` has shown an object
        // with the key.
        const std::string target = node.contains("$asset") ? node.value("bundle", "") : "";
        if (target.starts_with(kFolder) && target.ends_with(kBundleSuffix)) {
            // "effect/Texture/glow.mat.abnd" is noted as "Texture/glow.mat". References to bundles
            // outside the effect folder are not followed. Repeats may be added, and Gather drops
            // them.
            mNeeds[bundle].push_back(Without(target, kBundleSuffix).substr(kFolder.size()));
        }
    }

    /// The description takes the shader and the properties; the bundle keeps what is left.
    void AddMaterial(const std::string& name, const std::string& path) {
        Json material = ReadObject(path);
        if (!material["shader"].is_string()) throw Error("a material needs the name of its \"shader\"");
        Json attributes = Json::array();
        // Missing "properties" become null here, which has no items, so such a material simply
        // gets no attributes.
        for (const auto& [property, value] : material["properties"].items()) {
            if (value.is_string()) {
                const std::string texture = AddTexture(value, fs::path(path).parent_path());
                mNeeds[MaterialBundle(name)].push_back(TextureBundle(texture));
                attributes.push_back({{"attributeTex", Part(property, kTexture, {{"textureName", texture}})}});
            } else if (value.is_number()) {
                attributes.push_back({{"attributeFloat", Part(property, kFloat, value)}});
            } else {
                // The property's name decides, with case: "_TintColor" is a color, "_Offset" a
                // vector. Values that are not lists, such as true or null, fail in ToVector.
                const PropertyKind kind = property.ends_with("Color") ? kColor : kVector;
                attributes.push_back({{"attribute", Part(property, kind, ToVector(value))}});
            }
        }
        mDescriptions[name] = {{"shader", material["shader"]}, {"materialAttributes", attributes}};
        mDescriptionAssets.push_back({name, "TextAsset", WriteJson(mDescriptions[name])});
        material.erase("shader");
        material.erase("properties");
        AddBundle(MaterialBundle(name), {{name, "Material", WriteJson(material)}});
    }

    /// Packs the picture unless it is in already, and gives the texture's name.
    std::string AddTexture(const std::string& picture, const fs::path& beside) {
        // A picture beside the material wins over one of the same path in the content folders.
        const fs::path path = FileExists(beside / picture) ? beside / picture : fs::path(mContext.Locate(picture));
        std::string name = path.stem();
        // Textures are known by name without folder or extension, so "a/glow.png" and "b/glow.jpg"
        // clash. Paths are normalized first, so that "a/../b/glow.png" and "b/glow.png" count as
        // one picture.
        const auto [known, is_new] = mPictures.try_emplace(name, path.lexically_normal());
        if (known->second != path.lexically_normal()) throw Error("two pictures are named \"{0}\"", name);
        if (!is_new) return name;

        Blaming(path, [&] {
            std::vector<PackedAsset> assets = AssetConverter::Convert({path, path.filename()});
            // A file that no converter claims comes back as a "TextAsset" and is turned away here.
            if (assets.at(0).type != "Texture2D") throw Error("not a picture");
            assets[0].settings = WriteJson({{"mipmaps", true}});
            AddBundle(TextureBundle(name), std::move(assets));
        });
        return name;
    }

    /// Appends what the bundle needs, directly or not, and what `list` lacks.
    void Gather(const std::string& bundle, std::vector<std::string>& list) const {
        // Goes depth first, with `list` also serving as the record of what was visited. Each name
        // is added before its own needs are followed, so a cycle ends: if A needs B and B needs A,
        // starting from A gives B, then A.
        for (const std::string& needed : mNeeds.at(bundle)) {
            if (!mNeeds.contains(needed)) throw Error("\"{0}\" needs \"{1}\", which is not there", bundle, needed);
            if (std::ranges::count(list, needed) > 0) continue;
            list.push_back(needed);
            Gather(needed, list);
        }
    }

    void AddConfiguration() {
        Json dependencies = Json::object();
        std::map<std::string, std::vector<std::string>> users_of_texture;
        for (const auto& [bundle, needs] : mNeeds) {
            // Only effects are starting points; materials and textures appear through the effects
            // that need them.
            if (!bundle.ends_with(".prefab")) continue;
            std::vector<std::string> list;
            Gather(bundle, list);
            const std::string effect = PackagedPath(Without(bundle, ".prefab"));
            dependencies[effect + ".prefab"] = list;
            for (const std::string& needed : list) {
                if (needed.ends_with(".png")) users_of_texture[needed].push_back(effect);
            }
        }
        std::set<std::string> sharing;
        for (const auto& [texture, users] : users_of_texture) {
            // Gather lists a texture once per effect, so two users are two effects. If Hit and
            // Burn both need "glow.png", both are written, and the set keeps each once however
            // many textures they share.
            if (users.size() > 1) sharing.insert(users.begin(), users.end());
        }
        const auto add = [this](std::string_view file, const Json& content) {
            mFiles.push_back({Format("misc/{0}/{1}", Application::kPlatformWord, file), WriteJson(content)});
        };
        add("effect.txt", {{"m_ResourcesInfo", dependencies}});
        add("effect_mat.txt", {{"m_ResourcesInfo", mDescriptions}});
        add("effect_share_tex.txt", sharing);
    }

    // Only references are kept, so the folder and the context must outlive this object.
    const Source& mFolder;
    const PackContext& mContext;
    std::vector<PackedFile> mFiles;
    /// Every bundle, with those that it refers to itself.
    std::map<std::string, std::vector<std::string>> mNeeds;
    /// Where each texture came from.
    std::map<std::string, fs::path> mPictures;
    // Starts as an object, so that a folder without materials writes {} and not null.
    Json mDescriptions = Json::object();
    std::vector<PackedAsset> mDescriptionAssets;
};

// Constructing this registers the converter at program start. The "/" at the end makes it claim
// the folder as a whole.
const FileConverter kEffectFolder(Format("assetbundle/{0}/effect/", Application::kPlatformWord),
                                  [](const Source& folder, const PackContext& context) {
                                      return EffectFolder(folder, context).Pack();
                                  });

}  // namespace
}  // namespace vyr::pack
