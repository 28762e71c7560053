/*
 * Tests error reporting, the frame-rate and timer helpers, and the CPU marks. Time is simulated at
 * a fixed step per frame, so durations follow from the number of frames run and can be compared
 * exactly. Hooks collect uploads in a vector instead of sending them, and a reply arrives when a
 * test calls `on_reply` itself. The reporter and the performance module keep state between calls,
 * so the order of steps within a test matters.
 */
#include <gmock/gmock.h>

#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/foundation_hooks.h"
#include "support/engine_log_capture.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using namespace testing;
using StatManager::PerformanceModule;

class Diagnostics : public Test, public FoundationFixture {
protected:
    Diagnostics() {
        // Frames of 40 ms make 25 per second.
        Time::Simulate(0.04);
        // The address is read at the time of the call, which lets a test clear it and set it again
        // midway.
        hooks.error_url = [this] { return error_url; };
        hooks.upload_error = [this](ErrorUpload upload) { uploads.push_back(std::move(upload)); };
    }

    FoundationHooks& hooks = FoundationHooks::Get();
    std::string error_url = "http://errors";
    std::vector<ErrorUpload> uploads;
};

TEST_F(Diagnostics, AnErrorLineBecomesOneReport) {
    YLog::LuaLog(LL_ERROR, "boom");
    EXPECT_THAT(uploads, IsEmpty());

    log.Clear();
    StatHelper::m_upload_lua_error = true;
    hooks.last_read_message_type = [] { return 42; };
    YLog::LuaLog(LL_ERROR, "boom");
    // The same text was just reported from Lua, so this line adds no second upload. The one kept
    // has the type of the first.
    YLog::LogError("boom");
    YLog::LogWarning("harmless");
    ASSERT_THAT(uploads, SizeIs(1));
    // The fields must come in this order. The system type and the time vary by machine and moment,
    // so just their keys are checked.
    EXPECT_THAT(uploads[0].form, ElementsAre(Key("sys_type"), Pair("res_ver", "31490"), Pair("code_type", "lua"),
                                             Pair("error_id", Util::MD5Buffer("boom")), Pair("msg", "boom"),
                                             Key("cur_time"), Pair("code_ver", "0000")));
    uploads[0].on_reply(404, "gone");
    EXPECT_THAT(log.Lines("Info"), ElementsAre("start upload lua error", "upload error NetId = 42",
                                               "ClientInfo.error_url list is null info : http://errors",
                                               "Http Status Code :404", "upload error fail :gone"));
}

TEST_F(Diagnostics, LongErrorsAreKeyedByTheirStartAndKeysOutliveAMissingAddress) {
    std::string start;
    for (int i = 0; i < 199; ++i) start += "错";
    // With 199 characters in `start`, the texts ending in "a" and "b" have 200 and count apart.
    // Those ending in "aa" and "bb" have 201 and share one key, which makes three uploads.
    // Characters count here, not bytes, as each "错" takes three bytes.
    for (const char* tail : {"a", "b", "aa", "bb"}) StatHelper::upLoadError("lua", start + tail);
    EXPECT_THAT(uploads, SizeIs(3));

    // Without an address the report is dropped, but its key is remembered. The same error stays
    // silent even once an address is known.
    error_url.clear();
    StatHelper::upLoadError("lua", "early");
    error_url = "http://errors";
    StatHelper::upLoadError("lua", "early");
    EXPECT_THAT(uploads, SizeIs(3));
    EXPECT_EQ(log.Count("Have not get the ClientInfo.error_url"), 1);
}

TEST_F(Diagnostics, WorkersReportThroughTheMainThreadOnce) {
    StatHelper::m_upload_lua_error = true;
    {
        // The workers have joined by the end of this block, yet nothing is uploaded until the main
        // thread runs its frames. Four equal texts then make one report.
        std::vector<std::jthread> workers;
        for (int i = 0; i < 4; ++i) workers.emplace_back([] { YLog::LogError("disk {0}", "full"); });
    }
    EXPECT_THAT(uploads, IsEmpty());
    RunFrames();
    ASSERT_THAT(uploads, SizeIs(1));
    EXPECT_THAT(uploads[0].form, testing::Contains(Pair("code_type", "host")));
}

TEST_F(Diagnostics, TheFrameRateIsSampledOnlyWhileEnabled) {
    StatHelper& stats = StatHelper::Instance();
    RunFor(1);
    EXPECT_EQ(stats.GetNowFPS(), 0);

    stats.SetEnableGUI(true);
    RunFor(1);
    // One second at 40 ms a frame gives 1 / 0.04 = 25. Once sampling is off, the value stays at 25
    // although frames of 0.1 s would give 10.
    EXPECT_FLOAT_EQ(stats.GetNowFPS(), 25);
    EXPECT_TRUE(log.Contains("Now SPF bigger than 30ms ,  the time is 40 ms"));

    stats.SetEnableGUI(false);
    Time::Simulate(0.1);
    RunFor(1);
    EXPECT_FLOAT_EQ(stats.GetNowFPS(), 25);
}

TEST_F(Diagnostics, TimersWriteTheirLines) {
    const EngineLogCapture engine_log;
    StatHelper& stats = StatHelper::Instance();
    stats.BeginTimer("load");
    RunFrames(3);
    // Three frames of 40 ms make 0.12 s. A timer that was never begun yields 0 and still writes
    // its line.
    EXPECT_FLOAT_EQ(stats.EndTimer("load"), 0.12f);
    EXPECT_EQ(stats.EndTimer("never"), 0);
    EXPECT_THAT(log.Lines(), ElementsAre("[key_stat] load:120.00ms", "[key_stat] never:0.00ms"));

    StatHelper::LogTimeMS("now");
    // This line goes to the engine's log and holds the current date and time, so just its shape is
    // compared.
    EXPECT_THAT(engine_log.Lines(), ElementsAre(MatchesRegex(R"(\[\[[/0-9]{11} [:0-9]{9}[0-9]{4}\]\]: now)")));
}

class CpuMarks : public Diagnostics {
protected:
    // Each test has a process of its own: the module keeps its marks for the life of the process, and spans of
    // microseconds are measured on a clock that is exact only near its start.
    CpuMarks() {
        // A quarter of a second is exact in binary, so two frames come to 500'000 us without
        // rounding.
        Time::Simulate(0.25);
        PerformanceModule::fame_static_flag = true;
    }

    const StatManager::TimeMarkInfo& Mark(int id) const { return module.GetTimeMarkInfo().at(id); }

    PerformanceModule& module = PerformanceModule::Instance();
};

TEST_F(CpuMarks, OnlyTheOutermostPairRecordsASpan) {
    if (!InOwnProcess()) return;
    PerformanceModule::print_performance_log = true;
    module.StartLuaMarkTime(5, "work");
    RunFrames();
    // Lua ids are shifted by 90'000'000, so Lua mark 5 and this one are the same mark, now open
    // twice.
    module.StartMarkTime(90'000'005, "nested");
    RunFrames();
    // The first close ends the nested pair, the second records the span of two frames, and the
    // third is one too many. The next start merely balances it, so that pair records nothing.
    for (int i = 0; i < 3; ++i) module.EndLuaMarkTime(5);
    module.StartLuaMarkTime(5, "makes up for the extra close");
    module.EndLuaMarkTime(5);
    EXPECT_THAT(Mark(90'000'005).interval_record, ElementsAre(500'000));
    EXPECT_THAT(log.Lines(), ElementsAre("[CPU_frame]                   2                 work     500000us"));

    // INT32_MAX + 90'000'000 wraps to INT32_MIN + 89'999'999, the second key expected below. Id 1
    // is absent because nothing is marked while the flag is off.
    module.StartLuaMarkTime(INT32_MAX, "wraps");
    PerformanceModule::fame_static_flag = false;
    module.BeginForRecord(1, "off");
    module.PushMarkTime(1, 10);
    EXPECT_THAT(module.GetTimeMarkInfo().Keys(), ElementsAre(90'000'005, INT32_MIN + 89'999'999));
}

TEST_F(CpuMarks, AccumulateModeSumsSpansAndStaysOn) {
    if (!InOwnProcess()) return;
    // In this mode, closing a span adds to a sum and leaves the records empty. `EndForRecord`
    // stores the sum, 2 * 250'000 us, as a single record.
    module.BeginForRecord(1, "loop");
    RunFrames();
    module.EndMarkTime(1);
    module.StartMarkTime(1, "loop");
    RunFrames();
    module.EndMarkTime(1);
    EXPECT_THAT(Mark(1).interval_record, IsEmpty());
    module.EndForRecord(1);
    EXPECT_THAT(Mark(1).interval_record, ElementsAre(500'000));
    EXPECT_TRUE(Mark(1).in_for_record);
}

TEST_F(CpuMarks, FramesFoldIntoBoundedSummaries) {
    if (!InOwnProcess()) return;
    module.StartMarkTime(2, "small");
    module.StartMarkTime(1, "huge");
    // The sum is 101 us over three calls and two frames: 33 per call and 50 per frame, both
    // rounded down. All three fall in one frame, so the frame maximum is 101 and the call maximum
    // 70.
    for (const uint64_t span : {10, 21, 70}) module.PushMarkTime(2, span);
    // Six billion does not fit into 32 bits, so the sum must be held in a wider type; over two
    // frames it averages 3e9.
    module.PushMarkTime(1, 6'000'000'000);
    RunFrames(2);
    module.WriteCpuSummary();
    EXPECT_EQ(Mark(1).sil.back().frame_ave, 3e9f);
    EXPECT_THAT(log.Lines(),
                ElementsAre("**********frame_monitor**************2", EndsWith("total_time_per_frame 16667KB  "),
                            EndsWith("small   call_ave      33us    frame_ave      50us     frame_max_time     101us   "
                                     "  call_max_time      70us"),
                            HasSubstr("huge"), "stat_cost        0", "", ""));

    // No frame runs between these reports, so the averages must come out as 0 even without frames
    // to divide by. The 71 summaries written in all are held to 61.
    for (int report = 0; report < 70; ++report) module.WriteCpuSummary();
    EXPECT_THAT(Mark(2).sil, SizeIs(61));
    EXPECT_EQ(Mark(2).sil.back().frame_call_ave, 0);
    // The loop pushes one record more than the limit, and the size must stop at the limit.
    for (size_t i = 0; i <= PerformanceModule::kMaxRecords; ++i) module.PushMarkTime(2, 1);
    EXPECT_THAT(Mark(2).interval_record, SizeIs(PerformanceModule::kMaxRecords));
}

}  // namespace
}  // namespace vyr
