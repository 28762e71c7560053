#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/common/util.h"
#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/foundation_hooks.h"
#include "foundation/log/debugger.h"
#include "foundation/log/ylog.h"
#include "platform/base/settings.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/scene_object.h"
#include "support/app_folders.h"
#include "support/frames.h"
#include "support/restore.h"

namespace vyr {

/// The log's modes, and the connection of `Debugger` that opening the log makes, as the test found them once it ends.
struct LogModes {
    Restore<std::atomic<bool>> stream_write{YLog::m_log_by_stream_write};
    Restore<std::atomic<bool>> by_agent{YLog::m_log_by_agent};
    Restore<std::atomic<Debugger::YLog>> debugger_log{Debugger::log};
    Restore<std::atomic<Debugger::YLog>> debugger_warning{Debugger::logWarning};
    Restore<std::atomic<Debugger::YLog>> debugger_error{Debugger::logError};
    Restore<std::atomic<Debugger::LuaLogDG>> debugger_lua_log{Debugger::luaLog};
};

/// Reads back what `YLog` writes, on any thread and any channel. It puts the log into stream mode while it lives.
class YLogCapture {
public:
    YLogCapture() {
        YLog::OpenLog();
        YLog::m_log_by_stream_write = true;
        YLog::m_log_by_agent = false;
    }

    /// Everything since the last `Clear`, with the stamps.
    std::string Text() const { return ReadFile(mPath).value_or("").substr(mCleared); }

    /// Without the stamps. With a level's name, such as "Warn", only the first lines of the entries of that level.
    std::vector<std::string> Lines(std::string_view level = {}) const {
        constexpr std::string_view kStampEnd = "): ";
        const std::string marker = "] Engine (" + std::string(level);
        std::vector<std::string> lines = Split(Text(), '\n');
        lines.pop_back();
        if (!level.empty()) std::erase_if(lines, [&](const std::string& line) { return !vyr::Contains(line, marker); });
        for (std::string& line : lines) {
            if (vyr::Contains(line, marker)) line.erase(0, line.find(kStampEnd) + kStampEnd.size());
        }
        return lines;
    }
    std::vector<std::string> Warnings() const { return Lines("Warn"); }
    std::vector<std::string> Errors() const { return Lines("Error"); }

    /// How many lines hold `part`.
    int Count(std::string_view part) const {
        const auto holds = [part](const std::string& line) { return vyr::Contains(line, part); };
        return static_cast<int>(std::ranges::count_if(Lines(), holds));
    }
    bool Contains(std::string_view part) const { return vyr::Contains(Text(), part); }
    void Clear() { mCleared += Text().size(); }

private:
    LogModes mModes;
    std::string mPath = Util::GetWritablePath(YLog::m_log_name);
    size_t mCleared = 0;
};

/// The working folder, the settings, and the foundation's hooks and switches, as the test found them once it ends.
struct FoundationState {
    /// A test may work in its folders, which go before this does.
    RestoreWorkingFolder working_folder;
    Restore<Settings> settings{Settings::Current()};
    Restore<FoundationHooks> hooks{FoundationHooks::Get()};
    Restore<std::atomic<bool>> out_to_file{YLog::m_out_to_file};
    Restore<std::atomic<bool>> out_to_log_server{YLog::m_out_to_log_server};
    Restore<std::atomic<bool>> upload_lua_error{StatHelper::m_upload_lua_error};
    Restore<std::atomic<bool>> error_print{StatHelper::mErrorPrint};
    Restore<std::atomic<bool>> mem_static{StatManager::PerformanceSwitches::mem_static_flag};
    Restore<bool> print_performance_log{StatManager::PerformanceSwitches::print_performance_log};
    Restore<bool> fame_static{StatManager::PerformanceSwitches::fame_static_flag};
    Restore<int> time_interval{StatManager::PerformanceSwitches::time_interval};
    LogModes log_modes;
};

/// The switches of the debug channels, as the test found them once it ends.
struct DebugLogSwitches {
    ~DebugLogSwitches() {
        if (StatHelper::GetOpenLogDebug() != debug) StatHelper::SetOpenLogDebug(debug);
        if (StatHelper::GetOpenLogModelDebug() != model) StatHelper::SetOpenLogModelDebug(model);
        if (StatHelper::GetOpenLogEffectDebug() != effect) StatHelper::SetOpenLogEffectDebug(effect);
    }

    bool debug = StatHelper::GetOpenLogDebug();
    bool model = StatHelper::GetOpenLogModelDebug();
    bool effect = StatHelper::GetOpenLogEffectDebug();
};

/// Empty `package` and `writable` folders, which `Util`'s path rules know.
struct GameFolders : FoundationState, DebugLogSwitches, AppFolders {
    GameFolders() {
        Util::Initpath();
        // What the memo holds was resolved in the folders of an earlier test.
        Util::ClearUrlCache();
    }
};

/// Destroys every scene object, those kept across scenes too, and frees them. Templates stay with their assets.
/// Only where no callback is on the stack and no raw pointer is held.
inline void DestroyAllSceneObjects() {
    for (SceneObject* object : ObjectRegistry::All<SceneObject>()) {
        if (!object->GetTransform().Parent() && !object->IsDormant()) DestroyNow(object);
    }
    ObjectRegistry::Collect();
}

/// What start-up does for the foundation: folders, an open log, and a host for `Util::StartCoroutineFunc`.
///
/// The test leaves the process as it found it, for the next test in the same process: the managers named to
/// `ForgetAtEnd` are forgotten once everything above (Lua too) has gone, then every scene object is destroyed, frame
/// steps added to `steps` end, and after `LiftInputAtEnd` fingers and keys that the test left down are lifted.
///
///     class Cookies : public testing::Test, public FoundationFixture {};
struct FoundationFixture : GameFolders {
    FoundationFixture() {
        SceneObject* host = SceneObject::Create("TaskHost");
        host->KeepAcrossScenes();
        Util::SetTaskHost(&host->GetTransform());
    }
    ~FoundationFixture() {
        Util::SetTaskHost(nullptr);
        // A manager may make objects as it goes, and an object's end may make a manager anew: once more then.
        for (int round = 0; round < 2; ++round) {
            for (auto reset = mResets.rbegin(); reset != mResets.rend(); ++reset) (*reset)();
            DestroyAllSceneObjects();
        }
        steps.RemoveAll();
        if (!mLiftInput) return;
        // Applied in empty frames, so that the next test finds no finger down and the pointer at home.
        Input::Inject(FocusEvent{false});
        Input::Inject(FocusEvent{true});
        Input::Inject(MouseMoveEvent{});
        Input::SetWantsText(false);
        for (int frame = 0; frame < 2; ++frame) FrameLoop::RunFrame();
    }

    /// For a test that touches or types: at its end, the fingers and keys that it left down are lifted.
    void LiftInputAtEnd() { mLiftInput = true; }

    /// `Singleton`s that the test may have made: `ForgetAtEnd<FxManager, CSceneFxManager>()`. Those named last go
    /// first.
    template <class... Managers>
    void ForgetAtEnd() {
        (mResets.push_back([] { Managers::DestroyInstance(); }), ...);
    }

    FrameSteps steps;
    YLogCapture log;

private:
    std::vector<std::function<void()>> mResets;
    bool mLiftInput = false;
};

}  // namespace vyr
