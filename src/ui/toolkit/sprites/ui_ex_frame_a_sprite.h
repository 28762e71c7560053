#pragma once

#include "foundation/common/void_delegate.h"
#include "platform/lua/reference.h"
#include "ui/toolkit/sprites/ui_sprite.h"

namespace vyr {

/// The game's sprite. It names its atlas, which is loaded on demand, can be drawn gray, and plays a list of pictures
/// as an animation.
///
/// Fields: "atlasName", "sprites" (the frames), "playStyle", "intervalSec", "gray", "PerfectAfterLoad", "ignoreBatch".
class UIExFrameASprite final : public UISprite {
    VYR_CLASS(UIExFrameASprite, UISprite);

public:
    enum class PlayStyle { Once, Loop, None };

    /// Told when a sprite lets go of its atlas; the UI resource manager sets it.
    static Event<UIExFrameASprite*, const std::string&>& ReduceAtlasCountHandler;

    /// Always a new object. `parent` may be null.
    static UIExFrameASprite* Create(const std::string& name, SceneObject* parent);
    /// From the pool if it has one, and above the other widgets under `parent`. Null without a parent.
    static UIExFrameASprite* Create(const std::string& name, SceneObject* parent, const std::string& atlas,
                                    const std::string& sprite);

    /// The frames.
    std::vector<std::string> mSprites;
    float mIntervalSec = 0.3333f;
    // Each time the atlas has been bound.
    voidDelegate ResLoadCallback;
    lua::Function resLoadCallback;
    /// Takes the picture's size once the atlas is bound, unless it is sliced.
    bool PerfectAfterLoad = false;
    /// The atlas is yet to be asked for.
    bool dirty = true;
    /// Asks for the atlas by itself instead of with the frame's other widgets.
    bool ignoreBatch = false;

    const std::string& AtlasName() const { return mAtlasName; }
    /// Another name also clears the sprite.
    void SetAtlasName(const std::string& name);
    const std::string& SpriteName() const { return ShownSprite(); }
    /// Shows the picture and makes it the first frame.
    void SetSpriteName(const std::string& name);
    bool Gray() const { return mGray; }
    void SetGray(bool gray);

    int SpriteCount() const { return static_cast<int>(mSprites.size()); }
    void AddSprite(const std::string& name);
    void ChangeSprite(int index, const std::string& name);
    void RemoveSprite(const std::string& name);
    void SetIntervalSec(float seconds) { mIntervalSec = seconds; }
    PlayStyle GetPlayStyle() const { return mPlayStyle; }
    /// Also starts playing.
    void SetPlayStyle(PlayStyle style) { mPlayStyle = style, Play(); }
    void Play() { mStopPlaying = false; }
    void Stop() { mStopPlaying = true; }
    void ResetToBegin() { currentFrame = 0; }

    /// Binds the atlas now if it is loaded, and otherwise when it has been.
    void InitAtlas();
    /// With frames and an atlas: resizes as `PerfectAfterLoad` says, and starts playing.
    void OnInit();
    /// Lets go of the atlas, the script's callback and the frames.
    void Clear();

    Material* GetMaterial() const override;

private:
    void InitAfterLoadAtlas(UIAtlas* atlas);
    void InitGray();
    void Animate();
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnRelease() override { Clear(); }

    std::string mAtlasName;
    PlayStyle mPlayStyle = PlayStyle::Loop;
    int currentFrame = 0;
    int mSpriteCount = 0;
    float mSecTime = 0;
    bool mStopPlaying = true;
    bool mGray = false;
};

}  // namespace vyr
