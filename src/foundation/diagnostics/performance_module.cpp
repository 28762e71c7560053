/*
 * Puts together the performance report from the memory, texture, component and class-count
 * writers, as the static switches or a forced call ask for. PrintLog decides whether a report is
 * due and then runs its parts in a fixed order, while Update refills the memory table or runs the
 * CPU frame step between reports.
 */
#include "foundation/diagnostics/performance_module.h"

#include "foundation/diagnostics/reports/object_lists.h"
#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"

namespace vyr::StatManager {

void PerformanceModule::PrintLog(bool force_flag) {
    const float now = Time::RealTime();
    const bool is_due = print_performance_log && now - m_last_print_log_time > static_cast<float>(time_interval);
    if (!force_flag && !is_due) return;
    // A forced report restarts the interval too, so the next periodic one comes more than
    // `time_interval` seconds after it.
    m_last_print_log_time = now;

    if (force_flag) {
        YLog::PerformanceLog("Mem|Reserved:{0}|{1}", GetCurrentMem(), GetTotalReservedMemory());
        YLog::PerformanceLog("Engine|Lua:{0}|{1}", GetTotalAllocatedMemory(), GetLuaCount() / 1024);
        PrintEngineClass();
    }
    if (fame_static_flag) WriteCpuSummary();
    if (mem_static_flag) {
        // The refill goes first because WriteMemoryTable only prints what the last refill left.
        RefillMemoryTable();
        WriteMemoryTable();
        ListTexture();
        ListComponents();
    }
    YLog::PerformanceLog("\n");
}

void PerformanceModule::Update() {
    if (mem_static_flag) {
        RefillMemoryTable();
    } else {
        UpdateFrameMonitor();
    }
}

void PerformanceModule::ListTexture() {
    m_texture_mem = WriteTextureList();
}

void PerformanceModule::ListShader() {
    WriteShaderList();
}

void PerformanceModule::ListComponents() {
    WriteObjectMonitor();
}

void PerformanceModule::PrintEngineClass() {
    WriteClassCounts();
}

void PerformanceModule::ProccessMemMark(std::string_view mark_name) {
    if (mem_static_flag) YLog::PerformanceLog("[sMemMark] {0}  {1} M", mark_name, GetCurrentMem());
}

}  // namespace vyr::StatManager
