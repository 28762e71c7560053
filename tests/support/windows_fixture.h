#pragma once

#include "assets/shading/shader_manager.h"
#include "client/core/config/service_config.h"
#include "platform/lua/glue/glue.h"
#include "support/ui_fixture.h"
#include "ui/framework/glue/glue.h"
#include "ui/framework/input/input_event_manager.h"
#include "ui/framework/input/joystick/touch_joystick.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/windows/game_ui_manager.h"

namespace vyr {

/// The UI as the client sets it up, with both managers and their glue. Add content, then call `Start`.
/// The screen is black, and a quarter of the manual size on each side.
class WindowsTest : public UiContentTest {
protected:
    struct Icon {
        std::string name;
        int width, height;
        Color color;
    };

    WindowsTest() {
        Register({{ObjectWrap, kEngineModule},
                  {SceneObjectWrap, kEngineModule},
                  {ComponentWrap, kEngineModule},
                  {GameUIManagerWrap},
                  {UIResourceManagerWrap},
                  {UIDepthHelperWrap},
                  {UILoadPanelWrap}});
        ForgetAtEnd<InputEventManager>();
        // The packer then writes the panel settings, as for a game.
        AddLayout("empty", "");
    }

    /// An atlas with the one sprite "all". `settings` are the members of its "atlas.json".
    void AddAtlas(const std::string& name, Color color, const std::string& settings = "") {
        content.Add({{"all.png", SolidImage(color).EncodePng()}, {"atlas.json", "{" + settings + "}"}},
                    "assetbundle/android/gui/Atlas/" + name + ".atlas/");
    }
    void AddIcons(const std::string& folder, std::initializer_list<Icon> icons) {
        for (const Icon& icon : icons) {
            content.AddBundle("gui/Icon/" + folder + ".abnd",
                              {{icon.name + ".png", SolidImage(icon.color, icon.width, icon.height).EncodePng()}});
        }
    }
    /// A panel with `children`, the items of a JSON list.
    void AddLayout(const std::string& name, const std::string& children) {
        const std::string layout =
            R"({"layer": "UI", "components": [{"class": "UIPanel"}], "children": [)" + children + "]}";
        content.AddBundle("gui/UI/" + name + ".abnd", {{name + ".object.json", layout}});
    }

    /// Creates the managers, but loads nothing.
    void CreateUi(int width = GameUIManager::kManualWidth / 4, int height = GameUIManager::kManualHeight / 4) {
        Install();
        OpenTestDisplay(width, height);
        SceneObject::Create("Main Camera")->AddComponent<Camera>()->SetBackgroundColor(kBlack);
        UIResourceManager::CreateInstance();
        GameUIManager::CreateInstance();
        ShaderManager::Instance().Init();
    }
    /// Goes on to where the scripts start.
    void Start() {
        CreateUi();
        ShaderManager::Instance().FindAllSuc({LoadWidgetShaders().begin(), LoadWidgetShaders().end()});
        Manager().Reload();
        RunFrames();
    }

    static UIResourceManager& Manager() { return UIResourceManager::instance(); }
    static SceneObject& Root() { return *GameUIManager::instance()->uiRoot; }
    /// The screen's point for a place in UI units.
    static Vector2 PointOf(Vector2 place) {
        return GameUIManager::instance()->camera->WorldToScreenPoint(Root().GetTransform().TransformPoint({place, 0}));
    }
    static testing::AssertionResult Shows(const Image& screen, Vector2 place, Color color) {
        return PixelIs(screen, static_cast<int>(PointOf(place).x), static_cast<int>(PointOf(place).y), color);
    }

private:
    Restore<UIHooks> mHooks{UIHooks::Get()};
    Restore<TouchJoystick::TextureLoader> mJoystickTexture{TouchJoystick::joystickLoadTexture};
    // What scripts may set of the resource manager's timing.
    Restore<float> mReleaseRate{UIResourceManager::AtlasRemoveRepeatrate};
    Restore<double> mCacheTime{UIResourceManagerConfig::ResCacheTime},
        mIconTime{UIResourceManagerConfig::IconCacheTime};
    Restore<int32_t> mForceCount{UIResourceManagerConfig::ForceUnloadCnt},
        mPreloadTime{UIResourceManagerConfig::PreloadCachTime};
    Restore<bool> mSettingsByLua{UIResourceManagerConfig::readSettingByLua};
    Restore<float> mShowTogether{GameUIManager::ShowWindowSameTimeLimit};
};

}  // namespace vyr
