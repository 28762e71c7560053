#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Animates the global shader values by which vegetation sways: "_Wind_VertexColor" and "_Wind_UV", beside the constant
/// "_Detail_Amp" and "_Branch_Amp". It goes by real time.
class GlobalWindManager final : public Component {
    VYR_CLASS(GlobalWindManager, Component);

public:
    /// The one manager, which is made at the first call and kept across scenes.
    static GlobalWindManager* CreateGlobalWindManager();

    /// Closed, it leaves the shader values as they are.
    void OpenGlobalWind(bool open);
    /// Frequencies are in radians a second.
    void SetArg(float vertex_frequency, float uv_frequency, float uv_amplitude, Vector4 vertex_wind);
    void SetVectorColorWindArg(float detail_intensity, float branch_intensity);
    /// While the wind is open, this lasts until the next frame.
    void SetShaderWindDirectly(Vector4 vertex_wind, Vector4 uv_wind);

private:
    void OnStart() override;
    void OnUpdate() override;

    static inline Handle<SceneObject> GlobaWindManagerObject;

    Vector4 BaseVeterxColorWind{0.85f, 0.1f, 0.8f, 0.1f};
    float VeterxColorWindFrequency = 0.75f;
    float VeterxColorDetailIntensity = 0.13f;
    float VeterxColorBranchIntensity = 0.3f;
    float UVWindFrequency = 4;
    float UVWindAmplitude = 0.1f;
    bool OpenWind = true;
};

}  // namespace vyr
