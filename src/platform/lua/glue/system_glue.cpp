/*
 * Exposes timing, device facts, application settings and random numbers to Lua as libraries, which
 * scripts use without an instance. An entry is bound in one of three ways besides functions: to a
 * getter with an optional setter, to the address of a variable, or to a constant. Whether a script
 * may write a property is decided here, by passing a setter or leaving it out.
 */
#include "platform/engine/frame/time.h"
#include "platform/engine/render/display/quality_settings.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/random.h"
#include "platform/engine/system/system_info.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {

void TimeWrap(lua::State& lua) {
    // Scripts can change scale and fixedStep; the other entries have no setter. Note that realTime
    // is bound to PreciseRealTime.
    lua.Library("Time")
        .StaticProperty("frameCount", &Time::FrameCount)
        .StaticProperty("deltaTime", &Time::DeltaTime)
        .StaticProperty("gameTime", &Time::GameTime)
        .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
        .StaticProperty("unscaledTime", &Time::UnscaledTime)
        .StaticProperty("realTime", &Time::PreciseRealTime)
        .StaticProperty("scale", &Time::Scale, &Time::SetScale)
        .StaticProperty("fixedStep", &Time::FixedStep, &Time::SetFixedStep);
}

void SystemInfoWrap(lua::State& lua) {
    // The addresses of its members are registered below, so this has to refer to the lasting
    // object: addresses inside a local copy would dangle as soon as the function returns. The two
    // memory readings at the end come from functions instead of members of this object.
    const SystemInfo& info = SystemInfo::Current();
    lua.Library("SystemInfo")
        .StaticField("deviceModel", &info.device_model)
        .StaticField("deviceName", &info.device_name)
        .StaticField("manufacturer", &info.manufacturer)
        .StaticField("deviceId", &info.device_id)
        .StaticField("operatingSystem", &info.operating_system)
        .StaticField("processorType", &info.processor_type)
        .StaticField("processorCount", &info.processor_count)
        .StaticField("processorMaxKHz", &info.processor_max_khz)
        .StaticField("systemMemoryMB", &info.system_memory_mb)
        .StaticField("graphicsDeviceName", &info.graphics_device_name)
        .StaticField("graphicsDeviceVersion", &info.graphics_device_version)
        .StaticField("graphicsMemoryMB", &info.graphics_memory_mb)
        .StaticProperty("availableMemory", &SystemInfo::AvailableMemory)
        .StaticProperty("residentMemory", &SystemInfo::ResidentMemory);
}

void ApplicationWrap(lua::State& lua) {
    // The qualityPreset entry is the one that belongs to QualitySettings; scripts still find it
    // beside targetFrameRate, and these two are the writable entries.
    lua.Library("Application")
        .Function("Quit", &Application::Quit)
        .Constant("platform", Application::kPlatformWord)
        .StaticProperty("dataFolder", &Application::DataFolder)
        .StaticProperty("packagedFolder", &Application::PackagedFolder)
        .StaticProperty("writableFolder", &Application::WritableFolder)
        .StaticProperty("cacheFolder", &Application::CacheFolder)
        .StaticProperty("isDevelopmentBuild", &Application::IsDevelopmentBuild)
        .StaticProperty("reachability", &Application::Reachability)
        .StaticProperty("targetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate)
        .StaticProperty("qualityPreset", &QualitySettings::Level, &QualitySettings::SetLevel);
    lua.Library("NetworkReachability")
        .Constant("NotReachable", NetworkReachability::NotReachable)
        .Constant("ViaCarrier", NetworkReachability::ViaCarrier)
        .Constant("ViaLocalNetwork", NetworkReachability::ViaLocalNetwork);
    // C++ picks the overload of Random::Range by argument type, but 1 and 3 written in a script do
    // not say whether floats or integers are meant. Each overload therefore has its own script
    // name: Range(1, 3) calls the float one and RangeInt(1, 3) the integer one.
    lua.Library("Random")
        .Function("Seed(seed)", &Random::Seed)
        .Function("Value", &Random::Value)
        .Function("Range(from, to)", [](float from, float to) { return Random::Range(from, to); })
        .Function("RangeInt(from, to)", [](int from, int to) { return Random::Range(from, to); })
        .Function("InsideUnitCircle", &Random::InsideUnitCircle)
        .Function("InsideUnitSphere", &Random::InsideUnitSphere)
        .Function("OnUnitSphere", &Random::OnUnitSphere);
}

}  // namespace vyr
