/*
 * Builds a table from layout name to the layout's source and dependencies out of JSON text. Read
 * chooses which copy of the text to use, InitSetting walks it, and the two helpers build one entry
 * at a time. How a failure is reported decides what happens next: an Error sends Read to the
 * packaged copy, while an empty result is final.
 */
#include "ui/framework/resources/ui_panel_data.h"

#include "foundation/codec/json_helper.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/update/res_service.h"

namespace vyr {
namespace {

DependsData ReadDependency(const Json& json) {
    if (!json.at("type").is_number_integer()) throw Error("A dependency's \"type\" is no integer");
    DependsData dependency{json.at("name")};
    JsonHelper::ReadMember(json, "type", dependency.type);
    return dependency;
}

// A layout whose "mDependence" is null is left out, so GetData answers null for it as for an
// unknown name. An empty array keeps the layout, with no dependencies.
std::optional<UIResourceData> ReadLayout(const Json& json) {
    UIResourceData layout{json.at("mPanelData").at("mPath"), {}};
    const Json& dependencies = json.at("mDependence");
    if (dependencies.is_null()) return std::nullopt;
    for (const Json& dependency : dependencies) layout.Dependence.push_back(ReadDependency(dependency));
    return layout;
}

}  // namespace

std::optional<UIPanelData> UIPanelData::Read() {
    const std::string path = Format("misc/{0}/PanelSetting.txt", Util::kOsType);
    const std::optional<Bytes> text = ResService::Instance().ReadFileWithVersion(path);
    if (!text) throw Error("There is no file \"{0}\"", path);
    try {
        // Only a failure in here leads to the packaged copy. A missing file has thrown before the
        // try.
        return InitSetting(*text);
    } catch (const Error& failure) {
        YLog::Log("Load File UIAtlasSetting.txt error: {0}", failure.what());
        YLog::Log("reloading from streamingasset");
        return InitSetting(FileHelperEx::ReadAllTextInStreamingAsset(path));
    }
}

std::optional<UIPanelData> UIPanelData::InitSetting(std::string_view text) {
    const Json root = ParseJson(text);
    const auto layouts = root.find("mPreloadDatas");
    if (layouts == root.end() || layouts->is_null()) {
        YLog::Log("[Key path: err happens!]PanelSetting json is broken!");
        return std::nullopt;
    }
    UIPanelData table;
    try {
        for (const auto& [name, json] : layouts->get_ref<const Json::object_t&>()) {
            if (auto layout = ReadLayout(json)) table.PanelInfos[name] = std::move(*layout);
        }
    } catch (const Json::exception& mismatch) {
        // A missing member or a wrong JSON type arrives as the JSON library's exception. Read
        // catches Error, so it is converted here to reach the fallback.
        throw Error(mismatch.what());
    }
    return table;
}

const UIResourceData* UIPanelData::GetData(const std::string& layout) const {
    const auto found = PanelInfos.find(layout);
    return found == PanelInfos.end() ? nullptr : &found->second;
}

}  // namespace vyr
