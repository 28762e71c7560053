#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/rich_text/ui_richlabel.h"

namespace vyr {

void UIRichlabelWrap(lua::State& lua) {
    lua.Class<UIRichlabel>("UIRichlabel")
        .Function("Create(parent, text, width, height)", &UIRichlabel::Create)
        .Method("AddCallback(id, func)", &UIRichlabel::AddCallback)
        .Method("RemoveCallback(id)", &UIRichlabel::RemoveCallback)
        .Property("text", &UIRichlabel::Text,
                  [](UIRichlabel& self, const std::optional<std::string>& text) {
                      if (text) self.SetText(*text);
                  })
        .Property("lineInterval", &UIRichlabel::LineInterval, &UIRichlabel::SetLineInterval)
        .Property("align", &UIRichlabel::Align, &UIRichlabel::SetAlign)
        .Property("depth", &UIRichlabel::Depth, &UIRichlabel::SetDepth)
        .Field("layoutCallback", &UIRichlabel::layoutCallback);

    lua.Library("UIHAlign")
        .Constant("UIAlign_AtDefault", UIHAlign::UIAlign_AtDefault)
        .Constant("UIAlign_AtCenter", UIHAlign::UIAlign_AtCenter)
        .Constant("UIAlign_AtLeft", UIHAlign::UIAlign_AtLeft)
        .Constant("UIAlign_AtRight", UIHAlign::UIAlign_AtRight);
}

}  // namespace vyr
