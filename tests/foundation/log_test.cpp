/*
 * Checks which file and line format each YLog channel uses, how switches, bad patterns, long texts
 * and threads affect the output, and how Debugger adds Lua traces to errors. Most tests open the
 * log, write through the static YLog calls and read the files back from the writable folder. The
 * switches are static and the hooks are reached through one shared object, so a test sets what it
 * needs before the call that depends on it.
 */
#include <thread>

#include <gmock/gmock.h>

#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/foundation_hooks.h"
#include "foundation/log/debugger.h"
#include "support/engine_log_capture.h"
#include "support/foundation_fixture.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using namespace testing;

class Logging : public Test, public GameFolders {
protected:
    std::vector<std::string> Lines(std::string_view file = "vyrgame.log") const {
        std::vector<std::string> lines = Split(writable.Read(file).value_or(""), '\n');
        // Each record ends in a newline, so the split leaves an empty piece at the end. A last
        // line without its newline would be dropped here too.
        lines.pop_back();
        return lines;
    }
};

TEST_F(Logging, ChannelsReachTheirFilesAndThePreviousRunIsKept) {
    writable.Write("vyrgame.log", "previous run\n");
    writable.Write("last_vyrgame.log", "the one before\n");
    YLog::OpenLog();
    YLog::Log("{0} + {1}", 1, "two");
    // Lua text is not treated as a pattern, so its braces reach the file as they are.
    YLog::LuaLog(LL_WARNING, "script {0}");
    YLog::EngineLog(LL_COUNT, "above the record level");
    YLog::Log("");
    YLog::PerformanceLog("has no file");
    YLog::LogDebug("switched off");
    // Here the arguments are appended with blanks instead of filled in, which gives "LuaLog {0} 1
    // y". The pattern "{1}" in the next test is parsed and throws.
    YLog::DebugLog(LL_INFO, "LuaLog {0}", 1, "y");

    EXPECT_THAT(Lines(), ElementsAre(MatchesRegex(R"(\[[-0-9]{10} [:.0-9]{12}\] \[Engine\] \[Info\] 1 \+ two)"),
                                     EndsWith("[Lua] [Warn] script {0}")));
    EXPECT_THAT(Lines("last_vyrgame.log"), ElementsAre("previous run"));
    EXPECT_FALSE(writable.Read("game_performance.log"));

    StatHelper::SetOpenLogDebug(true);
    StatManager::PerformanceSwitches::mem_static_flag = true;
    // The performance file appears only after the log is opened with its switch on, hence the
    // second opening.
    YLog::OpenLog();
    YLog::LogDebug("switched {0}", "on");
    YLog::PerformanceLog("{0} MB", 5);
    EXPECT_THAT(Lines(), SizeIs(3)) << "opening the log again wiped it";
    EXPECT_THAT(Lines("game_debug.log"), ElementsAre(EndsWith("LuaLog {0} 1 y"), EndsWith("[Debug] switched on")));
    EXPECT_THAT(Lines("game_performance.log"), ElementsAre(EndsWith("[performance] [Info] 5 MB")));

    YLog::m_out_to_file = false;
    YLog::LogError("files are off");
    EXPECT_THAT(Lines(), SizeIs(3));
}

TEST_F(Logging, ABadPatternIsWrittenRawExceptOnTheDebugChannels) {
    const EngineLogCapture engine_log;
    YLog::OpenLog();
    YLog::Log("{0} and {1}", "one");
    EXPECT_THAT(Lines(), ElementsAre(EndsWith("] {0} and {1}")));
    EXPECT_THAT(engine_log.Lines(), ElementsAre(StartsWith("越界  内容：{0} and {1}, 参数个数：1 \n ")));
    EXPECT_THROW(YLog::DebugLog(LL_DEBUG, "{1}", 0), Error);
    EXPECT_THROW(YLog::PerformanceLog("{1}", 0), Error);
}

TEST_F(Logging, LongTextsAreCutBetweenCharactersAndNeverInterleaved) {
    YLog::OpenLog();
    // After 2047 letters one place is left of the 2048 a line may hold, too few for the emoji, so
    // the cut falls before it.
    YLog::Log(std::string(2047, 'a') + "😀b");
    EXPECT_THAT(Lines(), ElementsAre(EndsWith("] " + std::string(2047, 'a')), EndsWith("] 😀b")));

    {
        // The threads join at the end of this block, so the file is complete when it is read.
        std::vector<std::jthread> threads;
        for (const char letter : {'w', 'x', 'y', 'z'}) {
            threads.emplace_back([letter] {
                for (int i = 0; i < 50; ++i) YLog::Log(std::string(4097, letter));
            });
        }
    }
    const std::vector<std::string> lines = Lines();
    // 4097 letters make pieces of 2048, 2048 and 1. With the two lines from above that is 2 + 4 *
    // 50 * 3 = 602, and the three pieces of one text must stand together.
    ASSERT_EQ(lines.size(), 2u + 4 * 50 * 3);
    for (size_t first = 2; first < lines.size(); first += 3) {
        const char letter = lines[first].back();
        ASSERT_THAT(lines[first], EndsWith("] " + std::string(2048, letter)));
        ASSERT_THAT(lines[first + 1], EndsWith("] " + std::string(2048, letter)));
        ASSERT_THAT(lines[first + 2], EndsWith("] " + std::string(1, letter)));
    }
}

// Its promise is about the first opening of the log in a process.
TEST_F(Logging, StreamModeStartsTheFileAfreshAndTheAgentsFollow) {
    if (!InOwnProcess()) return;
    YLog::m_log_by_stream_write = true;
    YLog::Log("nowhere to go yet");
    YLog::m_log_by_stream_write = false;
    YLog::OpenLog();
    YLog::Log("first frame");

    YLog::m_log_by_stream_write = true;
    YLog::LuaLog(LL_WARNING, "both");
    YLog::PerformanceLog("unstamped");
    YLog::QuitGame();
    YLog::EngineLog(-1, "after quit");
    // "first frame" is gone because the stream began the file again. "both" appears twice, once
    // from the stream and once from the agent; after quitting the stream still writes, and level
    // -1 reads as Info.
    EXPECT_THAT(Lines(), ElementsAre(MatchesRegex(R"(\[[-0-9]{10} [:0-9]{8}\] Engine \(Warn\): both)"),
                                     HasSubstr("[Lua] [Warn] ["), "unstamped", EndsWith("Engine (Info): after quit")));
}

TEST_F(Logging, AStreamFileThatCannotBeOpenedFailsOneCallOnly) {
    // A folder in the place of the log file keeps the stream from opening.
    MakeFolders(writable.Path("vyrgame.log"));
    YLog::OpenLog();
    YLog::m_log_by_stream_write = true;
    std::vector<std::string> reported;
    StatHelper::m_upload_lua_error = true;
    FoundationHooks::Get().error_url = [] { return "http://errors"; };
    FoundationHooks::Get().upload_error = [&](const ErrorUpload& report) { reported.push_back(report.form[4].second); };

    EXPECT_THROW(YLog::Log("first"), Error);
    EXPECT_THAT(reported, ElementsAre(StartsWith(" delete file failed  ")));
    YLog::DebugLog(LL_DEBUG, "second");
    EXPECT_THAT(Lines("game_debug.log"), ElementsAre(EndsWith("second")));
}

TEST_F(Logging, DebuggerAddsTheLuaTraceToErrorsOnceTheLogIsOpen) {
    int traces = 0;
    FoundationHooks::Get().lua_traceback = [&] { return Format("trace {0}", ++traces); };
    Debugger::LogError("dropped");

    const YLogCapture log;
    Debugger::LuaLog(LL_INFO, "print");
    Debugger::LuaLog(LL_ERROR, "script");
    Debugger::LogError("host {0}", 7);
    // Off the main thread the Lua hook is not called, so the heading stays empty and the counter
    // stays at 2.
    std::jthread([] { Debugger::LuaLog(LL_ERROR, "worker"); }).join();
    EXPECT_THAT(log.Lines(), ElementsAre("print", "script ", "statck trace:  trace 1", "host 7 ",
                                         " Lua statck trace:  trace 2", "worker ", "statck trace:  "));
}

TEST_F(Logging, AFailingTracebackLosesNoErrorAndDoesNotRecurse) {
    const YLogCapture log;
    // The return type is spelled out because the body only throws and would otherwise be deduced
    // as void. The error logged inside must not ask for a trace again, or the hook would call
    // itself without end.
    FoundationHooks::Get().lua_traceback = []() -> std::string {
        Debugger::LuaLog(LL_ERROR, "traceback failed");
        throw Error("no result");
    };
    Debugger::LuaLog(LL_ERROR, "the real error");
    EXPECT_THAT(log.Errors(), ElementsAre("traceback failed ", "the real error "));
}

}  // namespace
}  // namespace vyr
