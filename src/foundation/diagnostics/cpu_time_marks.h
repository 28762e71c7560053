#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/ordered_map.h"

namespace vyr::StatManager {

/// The bases of the ranges of mark ids.
enum TimeMarkType : int32_t {
    TMT_TOTAL_FRAME_TIME = 10'000'000,
    TMT_MAINLOOP = 11'000'000,
    TMT_SCRIPT = 12'000'000,
    TMT_GAMENET = 13'000'000,
    TMT_LUA_MODULE_UPDATE = 90'000'000,
    TMT_SCENEMODEL_LOAD = 800'000'000,
};

// All times here are microseconds.

/// The spans that one mark closed in one frame.
struct FrameRecord {
    uint64_t total_time = 0;
    int32_t call_count = 0;
    uint64_t max_call_use_time = 0;
};

/// What one report said of one mark.
struct StatInterval {
    float frame_ave = 0;
    float frame_max_time = 0;
    int32_t frame_call_count_ave = 0;
    float frame_call_ave = 0;
    float frame_call_max_time = 0;
};

struct TimeMarkInfo {
    /// Whether this is the main loop's mark.
    bool is_visit = false;
    std::string mark_name;
    uint64_t start_time = 0;
    /// Opens less closes, which may be negative.
    int32_t start_count = 0;
    /// The spans since the last frame step.
    std::deque<uint64_t> interval_record;
    /// Accumulate mode: spans add to `cur_for_record_time` and are not listed. Nothing switches it off.
    bool in_for_record = false;
    uint64_t cur_for_record_time = 0;
    /// The frames since the last report.
    std::deque<FrameRecord> frame_record_list;
    /// The last reports.
    std::deque<StatInterval> sil;
};

/// Named marks that scripts open and close around pieces of work. Marks are made, opened and closed only while
/// `fame_static_flag` is on. Main thread only.
class CpuTimeMarks {
public:
    using Marks = OrderedMap<int32_t, TimeMarkInfo>;

    static constexpr int TIME_PER_FRAME = 16667;
    /// A history keeps this many reports before the newest.
    static constexpr size_t DEFAULT_RECORD_LENGTH = 60;
    /// The most spans, and the most frames, that a mark keeps. The oldest go first.
    static constexpr size_t kMaxRecords = 1 << 16;

    /// From now on `UpdateFrameMonitor` runs at the start of every frame.
    CpuTimeMarks();
    ~CpuTimeMarks();
    CpuTimeMarks(const CpuTimeMarks&) = delete;
    CpuTimeMarks& operator=(const CpuTimeMarks&) = delete;

    /// Opens nest: only the outermost starts the clock, and only the outermost close records a span.
    void StartMarkTime(int32_t time_flag, std::string_view mark_name);
    void EndMarkTime(int32_t time_flag);
    // The same in the scripts' range of ids.
    void StartLuaMarkTime(int32_t time_flag, std::string_view mark_name);
    void EndLuaMarkTime(int32_t time_flag);

    /// Opens the mark and starts a sum of its spans.
    void BeginForRecord(int32_t time_flag, std::string_view mark_name);
    /// Records the sum as one span. It closes nothing.
    void EndForRecord(int32_t time_flag);
    /// Records a span for a mark that exists.
    void PushMarkTime(int32_t time_flag, uint64_t time);

    /// Folds each mark's spans into one frame record.
    void UpdateFrameMonitor();
    /// Writes the marks' part of the performance report, and moves their frames into their histories.
    void WriteCpuSummary();

    const Marks& GetTimeMarkInfo() const { return m_frame_time; }
    /// The real time, with the resolution of a float.
    static uint64_t getMicroseconds();

private:
    TimeMarkInfo* Find(int32_t time_flag);

    Marks m_frame_time;
    float stat_frame_start_time = 0;
    Subscription mFrameStep;
};

}  // namespace vyr::StatManager
