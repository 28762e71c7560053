/*
 * Small builders shared by the loading screen's view and its prompts. The text functions look a
 * string up and fall back to a given one, and the widget functions create a child, then name,
 * place and size it through `Put`.
 */
#include "ui/framework/loading/loading_parts.h"

#include "client/core/config/client_info.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/render/texture/texture.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

void Put(UIWidget& widget, std::string_view name, Place place) {
    widget.GetSceneObject().SetName(std::string(name));
    widget.GetTransform().SetLocalPosition({place.x, place.y, 0});
    widget.SetDimensions(place.width, place.height);
}

}  // namespace

// `fallback` is also the buffer for the result: the reader writes into it, and what it leaves
// alone is returned.
std::string LoadingText(std::string_view key, std::string fallback) {
    ClientInfo::ReadLoadingModuleString(key, fallback);
    return fallback;
}

std::string ClientUpdateText(bool is_forced) {
    return is_forced ? LoadingText("force_update", "当前客户端版本过低，请先更新客户端")
                     : LoadingText("remind_update", "发现客户端最新版本，游戏更流畅，更新到最新客户端版本");
}

UITexture& AddPicture(SceneObject& parent, std::string_view name, Texture* picture, Place place) {
    UITexture& widget = *VelaTools::AddChild<UITexture>(&parent);
    widget.SetMainTexture(picture);
    Put(widget, name, place);
    return widget;
}

// `name` is both the texture's name in the bundle and the widget's, so the two cannot be changed
// separately.
UITexture& AddPicture(SceneObject& parent, std::string_view name, AssetBundle& bundle, Place place) {
    return AddPicture(parent, name, bundle.Load<Texture>(name), place);
}

// Callers may replace the overflow method afterwards.
UILabel& AddLabel(SceneObject& parent, std::string_view name, int font_size, Place place) {
    UILabel& label = *UILabel::Create(&parent, "", font_size);
    label.SetOverflowMethod(UILabel::Overflow::ShrinkContent);
    Put(label, name, place);
    return label;
}

}  // namespace vyr
