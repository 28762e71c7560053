#pragma once

#include "platform/engine/render/display/screen.h"
#include "platform/lua/glue/glue.h"
#include "support/near.h"
#include "support/touches.h"
#include "support/ui_fixture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {

/// A root in which a unit is a pixel. Scripts know it as `root`, and `note(...)` adds a line to `notes`.
class ControlsTest : public UiContentTest {
protected:
    ControlsTest() {
        Install();
        Screen::SetResolution(400, 400);
        root = &VelaTools::CreateUI(false)->GetSceneObject();
        Register({{SceneObjectWrap, "Engine"},
                  {ComponentWrap, "Engine"},
                  {ObjectWrap, "Engine"},
                  {TransformWrap, "Engine"},
                  {VelaToolsWrap},
                  {EventDelegateWrap}});
        Lua().Globals().Set("root", root.Get());
        Run(R"(notes = {}
               function note(...)
                   local words = {}
                   for i = 1, select('#', ...) do words[i] = tostring((select(i, ...))) end
                   notes[#notes + 1] = table.concat(words, ' ')
               end)");
    }

    /// The screen point of a place in the root.
    static Vector2 At(float x, float y) { return Vector2(x, y) + Screen::Size() / 2.0f; }

    /// A plain widget with a collider, in front of the others under `parent`.
    static UIWidget& Area(SceneObject* parent, const std::string& name, Vector2 center = {},
                          Vector2 size = {100, 100}) {
        UIWidget& widget = *VelaTools::AddWidget(parent);
        widget.GetSceneObject().SetName(name);
        widget.GetTransform().SetLocalPosition({center, 0});
        widget.SetDimensions(size.x, size.y);
        VelaTools::AddWidgetCollider(&widget.GetSceneObject());
        return widget;
    }

    /// The notes since the last time, joined by ", ".
    static std::string TakeNotes() {
        const auto notes = Eval<std::string>("table.concat(notes, ', ')");
        Run("notes = {}");
        return notes;
    }
    static void Note(const std::string& text) { Lua().Globals()["note"].AsFunction()(text); }

    Handle<SceneObject> root;
};

}  // namespace vyr
