#include "platform/host/program/program.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/window_events.h"
#include "platform/engine/system/application.h"
#include "platform/host/program/replay.h"

namespace vyr {
namespace {

constexpr int kDefaultFrameRate = 60;

/// How long a signalled game has to reach its quit path, and then again to go through it. Its main thread can be held
/// where it never looks for the quit request: in a script that never ends, or in a long native call.
constexpr unsigned kQuitGraceSeconds = 3;

/// The first signal that asked the game to quit; 0 before.
volatile sig_atomic_t sQuitSignal = 0;

/// Holds the frames to the target rate. Time lost in a slow frame is not made up by a burst of quick ones.
class FramePacer {
public:
    void Wait() {
        const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : kDefaultFrameRate;
        mDue = std::max(mDue + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
        std::this_thread::sleep_until(mDue);
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point mDue = Clock::now();
};

struct QuitPath {
    ~QuitPath() {
        if (sQuitSignal) alarm(kQuitGraceSeconds);
        FrameLoop::Shutdown();
        alarm(0);
    }
};

/// Held for the whole run: two clients on one data folder would each install their updates into it, and mix the files
/// and rows of both. The kernel lets go of it when the process ends, however it ends; a restart takes it anew.
class DataFolderLock {
public:
    /// Throws `Error` when another process holds the folder. Takes it without a lock where the file system has none.
    explicit DataFolderLock(const std::string& folder) {
        MakeFolders(folder);
        mFolder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (mFolder < 0) throw Error("cannot open the data folder \"{0}\": {1}", folder, std::strerror(errno));
        if (flock(mFolder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        close(mFolder);
        throw Error("another client is using the data folder \"{0}\"; only one can use it at a time", folder);
    }
    ~DataFolderLock() { close(mFolder); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int mFolder = -1;
};

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Format("{0}/vyrgame", data);
    if (const char* home = std::getenv("HOME"); home && *home) return Format("{0}/.local/share/vyrgame", home);
    throw Error("there is no home folder for the game's data; name one with --data");
}

/// Nothing is written into the data folder before `data_lock` holds it.
void Configure(const ProgramOptions& options, std::optional<DataFolderLock>& data_lock) {
    if (!FolderExists(options.package_folder)) throw Error("there is no package at \"{0}\"", options.package_folder);
    const bool named = !options.settings_file.empty();
    const std::string settings = named ? options.settings_file : options.package_folder + "/settings.json";
    if (named || FileExists(settings)) Settings::Current() = Settings::Load(settings);
    const std::string data = options.data_folder.empty() ? DefaultDataFolder() : options.data_folder;
    data_lock.emplace(data);
    Application::SetFolders(options.package_folder, data);
    if (options.frame_time > 0) Time::Simulate(options.frame_time);
    if (!options.display.headless) AudioMixer::Get().UseSoundCard();
}

Replay LoadReplay(const std::string& path) {
    if (path.empty()) return {};
    const std::optional<Bytes> script = ReadFile(path);
    if (!script) throw Error("cannot read the replay \"{0}\"", path);
    return Replay(*script);
}

/// The grace period is over: the signal that asked for the quit ends the game as it would have without a handler.
void EndOverdueQuit(int) {
    constexpr std::string_view kNotice = "The game did not quit in time after the signal, and is ended.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kNotice.data(), kNotice.size());
    std::signal(sQuitSignal, SIG_DFL);
    std::raise(sQuitSignal);
    _exit(128 + sQuitSignal);  // Only if this thread blocks that signal.
}

void CatchSignals() {
    sQuitSignal = 0;
    struct sigaction overdue {};
    overdue.sa_handler = EndOverdueQuit;
    sigaction(SIGALRM, &overdue, nullptr);

    struct sigaction quit {};
    quit.sa_handler = [](int signal) {
        Application::Quit();
        // Only the first starts the grace period: more signals must not put it off.
        if (sQuitSignal) return;
        sQuitSignal = signal;
        alarm(kQuitGraceSeconds);
    };
    quit.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &quit, nullptr);
    sigaction(SIGHUP, &quit, nullptr);
    quit.sa_flags |= SA_RESETHAND;  // A second Ctrl+C ends a game that is stuck in its frame.
    sigaction(SIGINT, &quit, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void RunFrames(const ProgramOptions& options, Replay& replay) {
    const bool paced = !(options.display.headless && Time::IsSimulated());
    WindowEvents window;
    FramePacer pacer;
    for (int64_t frame = 1;; ++frame) {
        window.Pump();
        replay.Advance();
        FrameLoop::RunFrame();
        if (frame == options.frames || Application::QuitRequested()) return;
        if (paced || replay.IsWaiting()) pacer.Wait();
    }
}

}  // namespace

void RunProgram(const ProgramOptions& options, const std::function<void()>& start) {
    std::optional<DataFolderLock> data_lock;
    Configure(options, data_lock);
    Replay replay = LoadReplay(options.input_file);
    CatchSignals();
    Display::Open(options.display);

    const QuitPath quit_path;
    start();
    RunFrames(options, replay);
    if (!options.screenshot_file.empty()) ReplaceFile(options.screenshot_file, Display::Screenshot().EncodePng());
}

}  // namespace vyr
