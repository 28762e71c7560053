/*
 * Supplies the toolkit with atlases, fonts and shaders within the call itself, so callbacks run
 * before the methods return. The icon settings are read from a JSON text on first use and kept.
 * Init derives the list of atlas names from them.
 */
#include "assets/toolkit_hooks/ui_loader.h"

#include "foundation/codec/json_helper.h"
#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

static void from_json(const Json& json, UILoader::LResourceData& resource) {
    JsonHelper::ReadMember(json, "mPath", resource.mPath);
    JsonHelper::ReadMember(json, "mSize", resource.mSize);
    JsonHelper::ReadMember(json, "mType", resource.mType);
}

static void from_json(const Json& json, UILoader::LUIIconData& icons) {
    const auto entries = json.find("mIconDatas");
    if (entries == json.end()) return;
    for (const auto& [name, entry] : entries->items()) {
        UILoader::LUIResourceData& data = icons.mIconDatas[name];
        JsonHelper::ReadMember(entry, "mName", data.mName);
        JsonHelper::ReadMember(entry, "mPanelData", data.mPanelData);
        JsonHelper::ReadMember(entry, "mDependence", data.mDependence);
        JsonHelper::ReadMember(entry, "mDependencePrefabs", data.mDependencePrefabs);
    }
}

const UILoader::LUIResourceData* UILoader::LUIIconData::GetData(const std::string& name) const {
    // The pointer leads into the map and is valid only as long as that entry exists.
    return !name.empty() && Contains(name) ? &mIconDatas.at(name) : nullptr;
}

UILoader& UILoader::instance() {
    return Immortal<UILoader>();
}

UIAtlas* UILoader::GetResource_Ex(const std::string& name, const voidDelegate& fun) const {
    fun();
    // A caller with a callback gets null, having been notified already; the atlas is returned only
    // without one.
    return fun ? nullptr : GetResource<UIAtlas>(name);
}

Font* UILoader::GetFont_Ex(const std::string& name, const voidDelegate& fun) const {
    // Unlike the atlas, the font is returned with or without a callback.
    Font* font = GetFont(name);
    fun();
    return font;
}

Shader* UILoader::FindShader(const std::string& name) const {
    return Shader::Find(name);
}

void UILoader::GetSprite(const std::string& symbol, UIAtlas*& atlas, std::vector<std::string>& sprites, UISprite*,
                         const voidDelegate& fun) const {
    // An empty symbol returns without calling fun.
    if (symbol.empty()) return;
    std::vector<std::string> atlas_names;
    // "Common:ok|Icons:gold" gives the atlases Common and Icons and the sprites ok and gold. An
    // item without a colon is skipped, and the names are appended to what the caller's list
    // already holds.
    for (const std::string& item : Split(symbol, '|')) {
        const size_t colon = item.find(':');
        if (colon == item.npos) continue;
        const SpriteSet set{item.substr(0, colon), item.substr(colon + 1)};
        atlas_names.push_back(set.atlas);
        sprites.push_back(set.sprite);
    }
    // Hands over just the first atlas found; if there is none, the caller's pointer keeps its
    // value.
    if (const auto found = GetResources<UIAtlas>(atlas_names); !found.empty()) atlas = found.front();
    fun();
}

UILoader::LUIIconData& UILoader::iconData() {
    if (mIconData) return *mIconData;
    // Created before the text is read, so a missing text leaves empty settings and is not looked
    // for again.
    mIconData.emplace();
    if (const auto text = Resources::ReadText("UIAtlasSetting")) {
        Guarded("UIAtlasSetting", [&] { mIconData = JsonHelper::ToObject<LUIIconData>(*text); });
    }
    return *mIconData;
}

void UILoader::Init() {
    // Emptied first, so that a repeated call does not list names twice.
    mAtlasList.clear();
    for (const auto& [name, data] : iconData().mIconDatas) {
        if (data.mPanelData.mType == LResourceType::eResource_Texture) mAtlasList.push_back(name);
    }
}

}  // namespace vyr
