/*
 * Measures marked pieces of work and reduces the measurements in three stages. Closing a mark
 * lists its span, the step at the start of a frame folds the listed spans into one record for that
 * frame, and the summary turns the records since the last report into averages and maxima. The
 * latter two stages empty the list they have read, so a span counts in one frame and one report.
 * The ids of script marks are shifted into a range of their own and then share the same map.
 */
#include "foundation/diagnostics/cpu_time_marks.h"

#include <algorithm>

#include "foundation/diagnostics/performance_switches.h"
#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"

namespace vyr::StatManager {
namespace {

// In microseconds: a span has to exceed one millisecond to get a log line of its own.
constexpr uint64_t kLongSpan = 1000;

// Makes room before adding, so the list never grows past `limit`, which must be at least 1.
template <class T>
void AppendBounded(std::deque<T>& list, const T& item, size_t limit = CpuTimeMarks::kMaxRecords) {
    if (list.size() >= limit) list.pop_front();
    list.push_back(item);
}

/// Wraps around, as scripts may pass any id.
int32_t LuaMarkId(int32_t time_flag) {
    // Id 5 becomes 90000005, and 2147483647 wraps to -2057483649. The sum is unsigned because
    // signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(time_flag) + TMT_LUA_MODULE_UPDATE);
}

// The means are integer divisions, and an empty list gives zeros. Two frames, one of 300 us in 2
// calls and one of 100 us in 1 call, give a frame average of 200, a call average of 133 and 1 call
// per frame.
StatInterval Summarise(const std::deque<FrameRecord>& frames) {
    uint64_t calls = 0, time = 0, frame_max = 0, call_max = 0;
    for (const FrameRecord& frame : frames) {
        calls += frame.call_count;
        time += frame.total_time;
        frame_max = std::max(frame_max, frame.total_time);
        call_max = std::max(call_max, frame.max_call_use_time);
    }
    const auto mean = [](uint64_t sum, uint64_t count) { return count == 0 ? 0 : sum / count; };
    return {.frame_ave = static_cast<float>(mean(time, frames.size())),
            .frame_max_time = static_cast<float>(frame_max),
            .frame_call_count_ave = static_cast<int32_t>(mean(calls, frames.size())),
            .frame_call_ave = static_cast<float>(mean(time, calls)),
            .frame_call_max_time = static_cast<float>(call_max)};
}

}  // namespace

CpuTimeMarks::CpuTimeMarks() : mFrameStep(FrameLoop::Add(FramePhase::Input, [this] { UpdateFrameMonitor(); })) {}

CpuTimeMarks::~CpuTimeMarks() {
    // The frame step captures `this`, so it must not outlive the object.
    FrameLoop::Remove(mFrameStep);
}

uint64_t CpuTimeMarks::getMicroseconds() {
    // A float loses precision as it grows: after an hour the value is about 3.6e9, where
    // neighbouring floats are 256 apart.
    return ToInt<uint64_t>(Time::RealTime() * 1'000'000.0f);
}

TimeMarkInfo* CpuTimeMarks::Find(int32_t time_flag) {
    const auto found = m_frame_time.find(time_flag);
    return found == m_frame_time.end() ? nullptr : &found->second;
}

void CpuTimeMarks::StartMarkTime(int32_t time_flag, std::string_view mark_name) {
    if (!PerformanceSwitches::fame_static_flag) return;
    const auto [entry, is_new] = m_frame_time.try_emplace(time_flag);
    TimeMarkInfo& mark = entry->second;
    // The name is taken from the first open only. Later opens with another name do not change it.
    if (is_new) {
        mark.is_visit = time_flag == TMT_MAINLOOP;
        mark.mark_name = mark_name;
    }
    if (++mark.start_count == 1) mark.start_time = getMicroseconds();
}

void CpuTimeMarks::EndMarkTime(int32_t time_flag) {
    TimeMarkInfo* mark = PerformanceSwitches::fame_static_flag ? Find(time_flag) : nullptr;
    // Two nested opens bring the count to 2. The inner close lowers it to 1 and returns here, and
    // the outer one reaches 0 and goes on.
    if (!mark || --mark->start_count != 0) return;

    const uint64_t span = getMicroseconds() - mark->start_time;
    if (span > kLongSpan && PerformanceSwitches::print_performance_log) {
        YLog::PerformanceLog("[CPU_frame]{0,20} {1, 20} {2,10}us", Time::FrameCount(), mark->mark_name, span);
    }
    // Spans of 200 and 300 add up to 500 here, which `EndForRecord` then lists as a single span.
    if (mark->in_for_record) {
        mark->cur_for_record_time += span;
    } else {
        AppendBounded(mark->interval_record, span);
    }
}

void CpuTimeMarks::StartLuaMarkTime(int32_t time_flag, std::string_view mark_name) {
    StartMarkTime(LuaMarkId(time_flag), mark_name);
}

void CpuTimeMarks::EndLuaMarkTime(int32_t time_flag) {
    EndMarkTime(LuaMarkId(time_flag));
}

void CpuTimeMarks::BeginForRecord(int32_t time_flag, std::string_view mark_name) {
    StartMarkTime(time_flag, mark_name);
    // The lookup finds nothing if the switch is off and the mark was never made.
    if (TimeMarkInfo* mark = Find(time_flag)) {
        mark->in_for_record = true;
        mark->cur_for_record_time = 0;
    }
}

void CpuTimeMarks::EndForRecord(int32_t time_flag) {
    // The sum is left as it is. `BeginForRecord` is what sets it back to zero.
    if (TimeMarkInfo* mark = Find(time_flag)) AppendBounded(mark->interval_record, mark->cur_for_record_time);
}

void CpuTimeMarks::PushMarkTime(int32_t time_flag, uint64_t time) {
    if (TimeMarkInfo* mark = Find(time_flag)) AppendBounded(mark->interval_record, time);
}

void CpuTimeMarks::UpdateFrameMonitor() {
    if (!PerformanceSwitches::fame_static_flag) return;
    stat_frame_start_time = static_cast<float>(getMicroseconds());
    for (auto& [id, mark] : m_frame_time) {
        // A mark without spans still gets a record of zeros, so idle frames lower its frame
        // average but not its call average. One call of 600 us in three frames gives 200 per frame
        // and 600 per call.
        FrameRecord frame;
        for (const uint64_t span : mark.interval_record) {
            frame.total_time += span;
            ++frame.call_count;
            frame.max_call_use_time = std::max(frame.max_call_use_time, span);
        }
        AppendBounded(mark.frame_record_list, frame);
        mark.interval_record.clear();
    }
}

void CpuTimeMarks::WriteCpuSummary() {
    YLog::PerformanceLog("**********frame_monitor**************{0}", Time::FrameCount());
    YLog::PerformanceLog("{0, 42} {1, 5}KB  ", "total_time_per_frame", TIME_PER_FRAME);
    for (auto& [id, mark] : m_frame_time) {
        const StatInterval summary = Summarise(mark.frame_record_list);
        // The limit is 61: the newest report and the 60 before it.
        AppendBounded(mark.sil, summary, DEFAULT_RECORD_LENGTH + 1);
        mark.frame_record_list.clear();
        YLog::PerformanceLog(
            "[CPU] {0, 20}   call_ave{1, 8}us    frame_ave{2, 8}us     frame_max_time{3,8}us     call_max_time{4,8}us",
            mark.mark_name, summary.frame_call_ave, summary.frame_ave, summary.frame_max_time,
            summary.frame_call_max_time);
    }
    YLog::PerformanceLog("{0, 8} {1, 8}", "stat_cost", static_cast<float>(getMicroseconds()) - stat_frame_start_time);
    YLog::PerformanceLog("\n");
}

}  // namespace vyr::StatManager
