/*
 * Gathers which atlases and icons each window's templates name, and writes them out as one
 * settings file. `Note` must have seen the whole release before `Derive` is called: a window may
 * come before the bundles it needs, so names are checked against the collected paths only at the
 * end.
 */
#include "tools/pack/panel_settings.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/assets/bundle_manifest.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/system/application.h"
#include "tools/pack/release.h"

namespace vyr::pack {
namespace {

constexpr std::string_view kBundleSuffix = ".abnd";

/// By the number of the kind: the widgets' field that names one, and where its bundle lies.
constexpr struct {
    std::string_view field;
    std::string_view folder;
} kKinds[] = {{"atlasName", "Atlas"}, {"texturePath", "Icon"}};

std::string GuiFolder(std::string_view folder) {
    return Format("assetbundle/{0}/gui/{1}/", Application::kPlatformWord, folder);
}

// Walks objects and arrays to any depth and stops at plain values. The index in `kKinds` is stored
// as the kind and written out as "type", so reordering that table changes the file. The set drops
// repeated names.
void CollectDependencies(const Json& json, std::set<std::pair<int, std::string>>& found) {
    if (!json.is_structured()) return;
    for (int kind = 0; kind < std::ssize(kKinds); ++kind) {
        const auto name = json.find(kKinds[kind].field);
        if (name != json.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
            found.emplace(kind, *name);
    }
    for (const Json& member : json) CollectDependencies(member, found);
}

}  // namespace

void PanelSettings::Note(const PackedFile& file) {
    // Stored with the file name in lower case, while `Derive` looks names up as spelt. A template
    // naming "Common" therefore fails even though "common.abnd" is there.
    mPaths.insert(PackagedPath(file.path));
    mHasScripts |= ToLower(file.path).ends_with(".pak");
    const std::string folder = GuiFolder("UI");
    if (!file.path.starts_with(folder) || !ToLower(file.path).ends_with(kBundleSuffix)) return;

    // The key is what lies between folder and suffix, in its own case: "Main" for
    // ".../gui/UI/Main.abnd".
    Layout& layout = mLayouts[file.path.substr(folder.size(), file.path.size() - folder.size() - kBundleSuffix.size())];
    layout.path = file.path;
    const ZipReader bundle = ZipReader::FromMemory(file.data);
    const auto read = [&](const std::string& name) {
        const ZipEntry* entry = bundle.Find(name);
        if (!entry) throw Error("the bundle has no \"{0}\"", name);
        return bundle.Read(*entry);
    };
    for (const BundleManifest::AssetEntry& asset : BundleManifest::Parse(read(BundleManifest::kEntry)).assets) {
        if (asset.type == "ObjectTemplate") CollectDependencies(ParseJson(read(asset.entry)), layout.dependencies);
    }
}

std::optional<PackedFile> PanelSettings::Derive() const {
    const std::string path = Format("misc/{0}/PanelSetting.txt", Application::kPlatformWord);
    // Content with scripts but no windows still gets a file, with an empty "mPreloadDatas".
    if (mPaths.contains(path) || (mLayouts.empty() && !mHasScripts)) return std::nullopt;

    Json layouts = Json::object();
    for (const auto& [layout_name, layout] : mLayouts) {
        Json dependencies = Json::array();
        for (const auto& [kind, name] : layout.dependencies) {
            const std::string bundle = Format("{0}{1}{2}", GuiFolder(kKinds[kind].folder), name, kBundleSuffix);
            if (!mPaths.contains(bundle)) {
                throw Error("{0}: the {1} \"{2}\" must be in lower case and have the bundle {3}", layout.path,
                            kKinds[kind].field, name, PackagedPath(bundle));
            }
            dependencies.push_back({{"name", name}, {"type", kind}});
        }
        layouts[layout_name] = {{"mPanelData", {{"mPath", layout.path}}}, {"mDependence", dependencies}};
    }
    return PackedFile{path, WriteJson({{"mPreloadDatas", layouts}}, 2)};
}

}  // namespace vyr::pack
