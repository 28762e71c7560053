#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class BlinkObject;
class FadeOutObject;
class FlashObject;
class Highlighter;
class ModelData;
class MotionBlur;
class SceneObject;
class WeaponTrail;

/// The effects that scripts switch on a model. Each is made on first use. `ModelData` states the contracts.
class ModelEffects {
public:
    explicit ModelEffects(ModelData& model) : mModel(model) {}

    /// Takes them all off the object at once, since it may go to another model within the frame.
    void Reset();
    /// For an object that is being replaced, so that a script can ask for them on the new one in the same frame.
    void RemoveTrailAndOutline();

    void OpenFlashEffect(Color src, Color dst, float frequency);
    void CloseFlashEffect();
    void SetBlinkEffect(float duration, float toIntensity);
    void SetFadeOutEffect(float delay, float duration, bool autoDestroy);

    void OpenHeadLight(float size, float intensity, float farClip);
    void CloseHeadLight();
    void OpenMotionGhost();
    static void CloseMotionGhost();
    void OpenWeaponTrail();
    void CloseWeaponTrail();
    bool SetEnableShatter(int generationLimit, int cuts, bool fillcut);
    void TriggerShatter();

    void ConstantHighLightOn(Color color);
    void ConstantHighLightOff();
    void FlashHighLightOn(Color c1, Color c2, float freq);
    void FlashHighLightOff();
    void OnceHighLight(Color color);

private:
    /// The object, with its materials saved; null unless it has a skin.
    SceneObject* PrepareSkin();
    Highlighter* LazyAddHightLightComponent();

    ModelData& mModel;
    Handle<FlashObject> mFlashComponent;
    Handle<BlinkObject> mBlinkComponent;
    Handle<FadeOutObject> mFadeComponent;
    Handle<SceneObject> mHeadLight;
    Handle<MotionBlur> mMotionGhost;
    Handle<WeaponTrail> mTrail;
    Handle<SceneObject> mTrailStart;
    Handle<SceneObject> mTrailEnd;
    Handle<Highlighter> mHighlightgo;
};

}  // namespace vyr
