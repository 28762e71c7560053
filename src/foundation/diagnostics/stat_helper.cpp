/*
 * Samples the frame rate from the engine's update, keeps named timers and gives developers entry
 * points for the reports. OnUpdate counts frames and hands over to Sample once the interval has
 * passed. Sample and the report methods draw on the PerformanceModule singleton, and several
 * listings are left to the foundation hooks.
 */
#include "foundation/diagnostics/stat_helper.h"

#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/static_panel.h"
#include "foundation/foundation_hooks.h"
#include "foundation/log/ylog.h"
#include "platform/base/local_time.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"
#include "platform/lua/crossings.h"

namespace vyr {
namespace {

using StatManager::PerformanceModule;

constexpr float kSlowFrameMs = 30;
constexpr const char* kTimeOfDay = "%Y/%m/%d/ %I:%M:%S";

}  // namespace

VYR_DESCRIBE(StatHelper) {}

// Made on first use, as a component on a kept scene object of its own.
StatHelper& StatHelper::Instance() {
    if (!mInst) mInst = SceneObject::CreateKept("StatHelper")->AddComponent<StatHelper>();
    return *mInst;
}

void StatHelper::OnUpdate() {
    ++i_Frames;
    if (start_count && count_Fps == count_frame) {
        YLog::Log("每{0}帧宿主与Lua交互次数：{1}", count_frame, lua::Crossings::Take());
        count_Fps = 0;
    }
    // Frames are counted even while `m_enable_gui` is off, so the count and this time span the
    // same stretch when sampling resumes.
    const auto elapsed = static_cast<float>(Time::PreciseRealTime() - f_LastInterval);
    if (m_enable_gui && elapsed >= f_UpdateInterval) Sample(elapsed);
}

// Time and count must be reset together, or the next rate would divide frames by the wrong span.
void StatHelper::RestartSample() {
    f_LastInterval = Time::PreciseRealTime();
    i_Frames = 0;
}

void StatHelper::Sample(float elapsed) {
    // OnUpdate has counted at least the current frame, so the rate is above 0 when 1000 is divided
    // by it. 30 frames in 0.5 seconds give 60 per second and about 16.7 ms per frame.
    f_Fps = static_cast<float>(i_Frames) / elapsed;
    mPSCnt = PerformanceModule::Instance().StatPSCnt();
    const float frame_ms = 1000 / f_Fps;
    if (m_print_stats_spf && frame_ms > kSlowFrameMs)
        YLog::Log("Now SPF bigger than 30ms ,  the time is {0} ms", frame_ms);
    // Restarting here leaves the particle count's time out of the next sample, while the geometry
    // walk below falls into it.
    RestartSample();
    if (m_display_stats_performance) PerformanceModule::Instance().StatVerticesAndTriangles();
}

void StatHelper::setEnableFpsPanel(bool on) {
    enableFpsPanel = on;
    if (on) {
        StaticPanel::CreateInstance();
    } else {
        StaticPanel::Destroy();
    }
}

void StatHelper::SetOpenLogDebug(bool on) {
    YLog::Log("set log debug : {0}", on);
    m_open_log_debug = on;
}

void StatHelper::SetOpenLogModelDebug(bool on) {
    YLog::Log("set model log debug : {0}", on);
    m_open_log_model_debug = on;
}

void StatHelper::SetOpenLogEffectDebug(bool on) {
    YLog::Log("set effect log debug : {0}", on);
    m_open_log_effect_debug = on;
}

void StatHelper::BeginTimer(const std::string& name) {
    m_item_list[name] = Time::PreciseRealTime();
}

float StatHelper::EndTimer(const std::string& name) {
    const auto start = m_item_list.find(name);
    // An unknown name gives 0, which is still stored and logged. The start is kept, so ending the
    // same timer again measures from the same start.
    const auto seconds = static_cast<float>(start == m_item_list.end() ? 0 : Time::PreciseRealTime() - start->second);
    // The list holds milliseconds while the caller gets seconds: 0.25 returned is stored as 250.
    const float milliseconds = m_show_item_list[name] = seconds * 1000;
    YLog::Log("[key_stat] {0}:{1:F2}ms", name, milliseconds);
    return seconds;
}

void StatHelper::LogTime(std::string_view str) {
    EngineLog::Info("[[{0}]]: {1}", FormatLocalTime(kTimeOfDay), str);
}

void StatHelper::LogTimeMS(std::string_view str) {
    using namespace std::chrono_literals;
    const auto now = std::chrono::system_clock::now();
    // Both parts come from the same `now`, so the fraction belongs to the printed second. It is in
    // tenths of a millisecond, padded to four digits: 7 ms prints as 0070.
    EngineLog::Info("[[{0}:{1:D4}]]: {2}", FormatLocalTime(kTimeOfDay, now), now.time_since_epoch() % 1s / 100us, str);
}

void StatHelper::ShowTextureList() {
    PerformanceModule::Instance().ListTexture();
}

void StatHelper::PrintMemPerformanceLog() {
    // Forced, so it is written whatever the interval and `print_performance_log` say.
    PerformanceModule::Instance().PrintLog(true);
    FoundationHooks::Get().print_object_log();
}

void StatHelper::GetFXCreateCount() {
    YLog::Log("log fx create count info");
    FoundationHooks::Get().print_fx_create_count();
}

void StatHelper::GetModelRootNodeAllInfo() {
    YLog::Log("log model root info");
    FoundationHooks::Get().print_model_root_nodes();
}

void StatHelper::GetModelTemplatePoolNodeAllInfo() {
    YLog::Log("log model template info");
    FoundationHooks::Get().print_model_template_pool();
}

}  // namespace vyr
