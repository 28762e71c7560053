#pragma once

#include <map>

#include "assets/asset_hooks.h"
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "support/assets_fixture.h"
#include "support/managers.h"
#include "support/pixels.h"
#include "support/restore.h"
#include "support/widgets.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {

inline Image SolidImage(Color color, int width = 8, int height = 8) {
    Image image(width, height);
    image.Fill(ToColor32(color));
    return image;
}

/// The sources of a small atlas, for a folder such as "assetbundle/android/gui/Atlas/test.atlas/". "white", "red",
/// "green" and "blue" are 8 x 8; "frame" is 12 x 12 and green, in a red border of 4; "halves" is 8 x 8, red and then
/// blue.
inline ContentFiles TestAtlasFiles() {
    Image frame = SolidImage(kRed, 12, 12), halves = SolidImage(kBlue);
    frame.Paste(SolidImage(kGreen, 4, 4), 4, 4);
    halves.Paste(SolidImage(kRed, 4, 8), 0, 0);
    return {{"white.png", SolidImage(kWhite).EncodePng()},
            {"red.png", SolidImage(kRed).EncodePng()},
            {"green.png", SolidImage(kGreen).EncodePng()},
            {"blue.png", SolidImage(kBlue).EncodePng()},
            {"frame.png", frame.EncodePng()},
            {"halves.png", halves.EncodePng()},
            {"atlas.json", R"({"borders": {"frame": 4}})"}};
}

/// For tests that build their own UI root. `content` starts with the default font and the atlas "test"; add to it and
/// call `Install`. The widget shaders are loaded, and the fallbacks of the resource hooks reach the widgets.
class UiContentTest : public AssetsTest {
protected:
    UiContentTest() {
        LoadWidgetShaders();
        content.Add({{"resources.abnd/bundle.json", *ReadFile(VYR_SAMPLE_CONTENT "/resources.abnd/bundle.json")}});
        content.Add(TestAtlasFiles(), "assetbundle/android/gui/Atlas/test.atlas/");
        ForgetAssetsAtEnd(*this);
        LiftInputAtEnd();
        AssetHooks::Get().init_sprite_atlas = &UIExFrameASprite::InitAtlas;
        AssetHooks::Get().fetch_widget_texture = &UITexture::GetTexture;
    }

    /// From the installed package; null when it has none of that name.
    UIAtlas* Atlas(const std::string& name = "test") {
        const std::string path = package.Path("assetbundle/android/gui/Atlas/" + name + ".abnd");
        Handle<UIAtlas>& atlas = mAtlases[name];
        if (atlas || !FileExists(path)) return atlas;
        return atlas = AssetBundle::OpenFile(path)->Load<ObjectTemplate>(name)->Instantiate()->GetComponent<UIAtlas>();
    }

    /// Stands in for the UI resource manager: every atlas is at hand at once.
    void ServeAtlases() {
        ResCommon::instance().getAtlas = [this](SceneObject*, const std::string& name, auto) { return Atlas(name); };
    }

private:
    // The toolkit's own hooks, which tests point at their locals.
    Restore<ResCommon> mResourceHooks{ResCommon::instance()};
    Restore<UIHelper::LogHook> mLog{UIHelper::log}, mLogWarning{UIHelper::logWarning}, mLogError{UIHelper::logError};
    Restore<UIHelper::CallHook> mCallLua{UIHelper::callLuaFunction};
    Restore<Event<UIExFrameASprite*, const std::string&>> mAtlasReleased{UIExFrameASprite::ReduceAtlasCountHandler};
    Restore<UIAtlas::delGetSpriteAtlasMap> mAtlasMap{UIAtlas::DelGetSpriteAtlasMap};
    std::map<std::string, Handle<UIAtlas>> mAtlases;
};

/// A UI root of 200 x 200 pixels on black, on which a unit is a pixel and (0, 0) the centre. Every frame runs the panel
/// pass. Atlases are at hand at once, and what the toolkit logs is in `ui_log`. For touches, add a `UICamera` to
/// `camera`'s object.
class UiTest : public UiContentTest {
protected:
    static constexpr int kScreenSide = 200;

    UiTest() {
        Install();
        Screen::SetResolution(kScreenSide, kScreenSide);
        root = &UIRoot::Create(false, 5);
        root->minimumHeight = 1;
        root->UpdateScale();
        panel = root->GetSceneObject().GetComponent<UIPanel>();
        UIHelper::uiCamera = camera = root->GetSceneObject().GetComponentInChildren<Camera>();
        steps.Add(FramePhase::Simulate, UIPanel::UpdatePanel);
        UIHelper::log = UIHelper::logWarning = UIHelper::logError = [this](auto& line) { ui_log.push_back(line); };
        ServeAtlases();
    }

    SceneObject* RootObject() const { return &root->GetSceneObject(); }

    /// A sprite of the atlas "test" that covers `size` about `position`.
    UISprite& AddSprite(const Component& parent, const std::string& name, Vector2 position = {},
                        Vector2 size = {20, 20}, int depth = 0) {
        auto& sprite = AddChildWith<UISprite>(parent, position);
        sprite.SetAtlas(Atlas());
        sprite.ShowSprite(name);
        sprite.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
        sprite.SetDepth(depth);
        return sprite;
    }

    /// Runs a frame and returns the screen. The display is opened at the first call.
    static Image Draw() {
        if (!Display::IsOpen()) OpenTestDisplay(Screen::Width(), Screen::Height());
        return DrawFrame();
    }
    /// `PixelIs`, counted from the screen's centre.
    static testing::AssertionResult Shows(const Image& screen, int x, int y, Color color, int tolerance = 2) {
        return PixelIs(screen, x + screen.Width() / 2, y + screen.Height() / 2, color, tolerance);
    }

    Handle<UIRoot> root;
    Handle<UIPanel> panel;
    Handle<Camera> camera;
    std::vector<std::string> ui_log;
};

}  // namespace vyr
