#pragma once

#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/scene/component.h"

namespace vyr {

/// The diagnostics component: debug switches, the frame rate, named timers and error reports.
///
/// Its static members, `Instance` and `CreateInstance` apart, serve any thread and need no instance.
class StatHelper : public Component {
    VYR_CLASS(StatHelper, Component);

public:
    /// Made on first use, on an object of its own that survives scene changes.
    static StatHelper& Instance();
    static StatHelper& CreateInstance() { return Instance(); }

    // Which halves of the frame's dispatch run.
    bool mLuaMgrUpdate = true;
    bool mXClientUpdate = true;
    void setLuaMgrUpdate(bool on) { mLuaMgrUpdate = on; }
    void setXClientUpdate(bool on) { mXClientUpdate = on; }

    // The frame rate is sampled while the "GUI" is enabled.
    bool GetEnableGUI() const { return m_enable_gui; }
    void SetEnableGUI(bool on) { m_enable_gui = on; }
    bool GetEnableGUIDetail() const { return m_enable_gui_detail; }
    void SetEnableGUIDetail(bool on) { m_enable_gui_detail = on; }
    void SetEnableDisplayPerformance(bool on) { m_display_stats_performance = on; }
    void SetEnableDisplayFpsOnly(bool on) { m_display_stats_fps_only = on; }
    void SetEnableDisplayMemOnly(bool on) { m_display_stats_mem_only = on; }
    void SetEnablePrintStatSpf(bool on) { m_print_stats_spf = on; }
    float GetNowFPS() const { return f_Fps; }
    /// The live particles at the last sample.
    static inline int mPSCnt = 0;

    bool enableFpsPanel = false;
    bool getEnableFpsPanel() const { return enableFpsPanel; }
    /// Creates or destroys the frame-rate graph.
    void setEnableFpsPanel(bool on);

    // Scripts count frames here. When `count_Fps` reaches `count_frame`, the calls between host and Lua are logged.
    float count_Fps = 0;
    float count_frame = 1;
    bool start_count = false;

    bool GetHideAllEffect() const { return m_hide_all_effect; }
    void SetHideAllEffect(bool on) { m_hide_all_effect = on; }
    bool GetHideMainRoleEffect() const { return m_hide_mainrole_effect; }
    void SetHideMainRoleEffect(bool on) { m_hide_mainrole_effect = on; }
    bool GetHideOtherRoleEffect() const { return m_hide_otherrole_effect; }
    void SetHideOtherRoleEffect(bool on) { m_hide_otherrole_effect = on; }
    bool GetHideSceneEffect() const { return m_hide_scene_effect; }
    void SetHideSceneEffect(bool on) { m_hide_scene_effect = on; }

    static bool GetOpenLogDebug() { return m_open_log_debug; }
    static void SetOpenLogDebug(bool on);
    static bool GetOpenLogModelDebug() { return m_open_log_model_debug; }
    static void SetOpenLogModelDebug(bool on);
    static bool GetOpenLogEffectDebug() { return m_open_log_effect_debug; }
    static void SetOpenLogEffectDebug(bool on);

    /// Only scripts read it.
    static inline std::atomic<bool> mErrorPrint = false;
    /// Governs the reports of script and host errors alike.
    static inline std::atomic<bool> m_upload_lua_error = false;
    /// Every error line arrives here.
    static void AlertWindow(std::string_view type, std::string_view content, bool isUpload);
    /// Reports each distinct text once in a run. A worker's report is sent from the main thread, in the next frame.
    static void upLoadError(std::string_view type, std::string_view content);
    static std::string StrToMD5(std::string_view str);

    void BeginTimer(const std::string& name);
    /// Logs and gives the seconds since `BeginTimer`; 0 for a name that was never begun.
    float EndTimer(const std::string& name);
    // To the engine's log, after the time of day.
    static void LogTime(std::string_view str);
    static void LogTimeMS(std::string_view str);

    // The developer's reports.
    void ShowTextureList();
    void PrintMemPerformanceLog();
    void GetFXCreateCount();
    void GetModelRootNodeAllInfo();
    void GetModelTemplatePoolNodeAllInfo();

    // These do nothing.
    static void BeginSample(std::string_view /*name*/) {}
    static void EndSample() {}
    static void OKCancleWindow() {}

private:
    static constexpr float f_UpdateInterval = 0.5f;

    void OnCreate() override { RestartSample(); }
    void OnStart() override { RestartSample(); }
    void OnUpdate() override;
    void RestartSample();
    void Sample(float elapsed);

    static inline Handle<StatHelper> mInst;
    static inline std::atomic<bool> m_open_log_debug = false;
    static inline std::atomic<bool> m_open_log_model_debug = false;
    static inline std::atomic<bool> m_open_log_effect_debug = false;

    bool m_enable_gui = false;
    bool m_enable_gui_detail = false;
    bool m_display_stats_performance = false;
    bool m_display_stats_fps_only = true;
    bool m_display_stats_mem_only = true;
    bool m_print_stats_spf = true;
    bool m_hide_all_effect = false;
    bool m_hide_mainrole_effect = false;
    bool m_hide_otherrole_effect = false;
    bool m_hide_scene_effect = false;

    double f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    std::map<std::string, double> m_item_list;      ///< When each timer began.
    std::map<std::string, float> m_show_item_list;  ///< What each timer last measured, in milliseconds.
};

}  // namespace vyr
