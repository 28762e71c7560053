/*
 * Feeds the wind to the shaders through global values, so one component serves whatever reads
 * them. Each update while the wind is open turns real time into two vectors, one that swings along
 * the base vector and one that circles, and hands them to the direct setter. New arguments for
 * these wait for the next update, while the detail and branch amplitudes are sent as soon as they
 * are set.
 */
#include "world/weather/global_wind_manager.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(GlobalWindManager) {}

GlobalWindManager* GlobalWindManager::CreateGlobalWindManager() {
    if (!GlobaWindManagerObject) GlobaWindManagerObject = SceneObject::CreateKept("GlobaWindManagerObject");
    return GlobaWindManagerObject->GetOrAddComponent<GlobalWindManager>();
}

void GlobalWindManager::OpenGlobalWind(bool open) {
    OpenWind = open;
    SetEnabled(open);
}

void GlobalWindManager::SetArg(float vertex_frequency, float uv_frequency, float uv_amplitude, Vector4 vertex_wind) {
    VeterxColorWindFrequency = vertex_frequency;
    UVWindFrequency = uv_frequency;
    UVWindAmplitude = uv_amplitude;
    BaseVeterxColorWind = vertex_wind;
}

void GlobalWindManager::SetVectorColorWindArg(float detail_intensity, float branch_intensity) {
    VeterxColorDetailIntensity = detail_intensity;
    VeterxColorBranchIntensity = branch_intensity;
    Shader::Globals().SetFloat("_Detail_Amp", detail_intensity);
    Shader::Globals().SetFloat("_Branch_Amp", branch_intensity);
}

void GlobalWindManager::SetShaderWindDirectly(Vector4 vertex_wind, Vector4 uv_wind) {
    static const PropertyId vertex_id("_Wind_VertexColor"), uv_id("_Wind_UV");
    Shader::Globals().SetVector(vertex_id, vertex_wind);
    Shader::Globals().SetVector(uv_id, uv_wind);
}

void GlobalWindManager::OnStart() {
    SetShaderWindDirectly(BaseVeterxColorWind, BaseVeterxColorWind);
    SetVectorColorWindArg(VeterxColorDetailIntensity, VeterxColorBranchIntensity);
    OpenWind = true;
}

void GlobalWindManager::OnUpdate() {
    if (!OpenWind) return;
    const float now = Time::RealTime();
    const float sway = std::sin(now * VeterxColorWindFrequency);
    const float phase = now * UVWindFrequency;
    // With the default 0.75, the sine at 2 s is sin(1.5), about 0.997, so x is 0.85 * 0.997 =
    // 0.848; w is multiplied by 1 and stays 0.1. The UV wind's second sine runs a quarter turn
    // ahead, which takes x and z round a circle of radius 0.1.
    SetShaderWindDirectly(BaseVeterxColorWind * Vector4(sway, sway, sway, 1),
                          UVWindAmplitude * Vector4(std::sin(phase), 0, std::sin(phase + kPi / 2), 0));
}

}  // namespace vyr
