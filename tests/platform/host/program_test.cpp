/*
 * Runs the whole program without a visible window and checks what its frames, its input and its
 * end leave behind. `Run` gives `RunProgram` the options and a start function, which creates the
 * `Inbox` and adds two callbacks to the end of each frame: `NoteInput` writes the frame's input
 * into `input`, then the test's own function runs. Input which that function causes therefore
 * shows from the next frame on. Files and options have to be ready before `Run`.
 */
#include "platform/host/program/program.h"

#include <chrono>
#include <csignal>

#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/host/inbox.h"
#include "platform/host/program/replay.h"
#include "support/app_folders.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// The program runs once in a process: its quit path closes the engine for good. So each test that runs it has a
/// process of its own.
class Program : public testing::Test {
protected:
    /// Calls `each_frame` at every frame's end, after noting the frame's input.
    void Run(const std::function<void()>& each_frame = [] {}) {
        RunProgram(options, [&] {
            Inbox::OnGameMain();
            FrameLoop::Add(FramePhase::End, [this] { NoteInput(); });
            FrameLoop::Add(FramePhase::End, each_frame);
        });
    }

    void NoteInput() {
        for (const Touch& touch : Input::Touches()) {
            // A finger that rests is left out, so `input` has lines only for a press, a move or a
            // release.
            if (touch.phase == TouchPhase::Stationary) continue;
            input.push_back(Format("{0}: finger {1} {2} {3}", Time::FrameCount(), touch.finger,
                                   touch.IsOver() ? "up" : "at", touch.position));
        }
        if (Input::KeyPressed(KeyCode::F2)) input.push_back(Format("{0}: F2", Time::FrameCount()));
        if (!Input::TypedText().empty()) input.push_back(Format("{0}: {1}", Time::FrameCount(), Input::TypedText()));
    }

    TempFolder package, data;
    // Declared after the folders, whose paths it takes. With 0.1 s a frame, the time 0.5 falls in
    // frame 6, and the replays count on that.
    ProgramOptions options{.package_folder = package.Path(),
                           .data_folder = data.Path(),
                           .display = {.width = 64, .height = 32, .headless = true},
                           .frames = 10,
                           .frame_time = 0.1};
    std::vector<std::string> input;
};

TEST_F(Program, RunsItsFramesAndSavesTheLast) {
    if (!InOwnProcess()) return;
    package.Write("settings.json", R"({"development_build": true})");
    options.screenshot_file = data.Path("last.png");
    Run([] {
        // Runs at the end of frame 9, so the green camera draws in frame 10, the one that is
        // saved.
        if (Time::FrameCount() == 9) SceneObject::Create()->AddComponent<Camera>()->SetBackgroundColor({0, 1, 0});
    });
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_TRUE(Application::IsDevelopmentBuild());
    EXPECT_THAT(Inbox::received, ElementsAre("quit:"));
    const Image last = Image::Decode(data.Read("last.png").value());
    EXPECT_EQ(last.Width(), 64);
    EXPECT_EQ(last.Pixel(5, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(Program, ATerminationSignalTakesTheQuitPath) {
    if (!InOwnProcess()) return;
    Run([] { std::raise(SIGTERM); });
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_THAT(Inbox::received, ElementsAre("quit:"));
}

TEST_F(Program, OnTheRealClockFramesComeNoFasterThanTheTargetRate) {
    if (!InOwnProcess()) return;
    options.frame_time = 0;
    Application::SetTargetFrameRate(20);
    Run();
    // Ten frames at 20 a second have nine gaps of 0.05 s, 0.45 s in all; 0.4 leaves some slack.
    EXPECT_GE(Time::RealTime(), 0.4f);
}

TEST_F(Program, ReplaysInputAndMessagesOnTime) {
    if (!InOwnProcess()) return;
    // A tap is pressed in one frame and released in the next. A step without a frame or time
    // follows the one before it at once, so the text comes with F2 in frame 6.
    options.input_file = data.Write("input.json", R"([
        {"frame": 2, "tap": [3, 4], "finger": 1},
        {"time": 0.5, "key": "f2"}, {"text": "hi"},
        {"frame": 8, "pause": true}, {"message": "LoginResult", "text": "token"}])");
    Run();
    EXPECT_THAT(input, ElementsAre("2: finger 1 at (3.0, 4.0)", "3: finger 1 up (3.0, 4.0)", "6: F2", "6: hi"));
    EXPECT_THAT(Inbox::received, ElementsAre("pause:on", "login:token", "quit:"));
}

TEST_F(Program, AReplayWaitsForEachTextInTurn) {
    if (!InOwnProcess()) return;
    // The second wait needs a second `ready`; the one already found does not count again. What is
    // written at the end of frame 4 is seen in frame 5, and 0.2 s later is frame 7.
    options.input_file = data.Write("input.json", R"([
        {"wait": "ready", "file": "log"}, {"text": "a"},
        {"wait": "ready", "file": "log"}, {"after": 0.2, "text": "b"}, {"screenshot": "shot.png"}])");
    Run([&] {
        if (Time::FrameCount() == 2) data.Write("log", "ready");
        if (Time::FrameCount() == 4) data.Write("log", "ready ready");
    });
    EXPECT_THAT(input, ElementsAre("3: a", "7: b"));
    EXPECT_TRUE(data.Read("shot.png"));
}

TEST_F(Program, TheWindowsEventsBecomeInput) {
    if (!InOwnProcess()) return;
    // `SDL_Event` is a union, so each entry fills one member, with the type inside it. The inner
    // lists are pushed at the ends of frames 1, 2 and 3 and read one frame later.
    std::vector<std::vector<SDL_Event>> frames = {
        {{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 2}},
         {.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 77, .x = 0.5f, .y = 0.25f}}},
        {{.motion = {.type = SDL_MOUSEMOTION, .x = 12, .y = 2}},
         {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F2}}}},
        {{.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 12, .y = 2}}, {.type = SDL_QUIT}}};
    Run([&] {
        if (Time::FrameCount() > std::ssize(frames)) return;
        for (SDL_Event& event : frames[Time::FrameCount() - 1]) SDL_PushEvent(&event);
    });
    // The Y axis is turned over: 32 - 2 = 30 for the mouse and (1 - 0.25) * 32 = 24 for the touch.
    // The mouse is finger 0, and the id 77 becomes finger 1. The quit event comes together with
    // the release, which is still noted in frame 4.
    EXPECT_THAT(input, ElementsAre("2: finger 0 at (10.0, 30.0)", "2: finger 1 at (32.0, 24.0)",
                                   "3: finger 0 at (12.0, 30.0)", "3: F2", "4: finger 0 up (12.0, 30.0)"));
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(Program, SaysWhatKeepsItFromStarting) {
    options.package_folder += "/missing";
    EXPECT_THAT([&] { Run(); }, ThrowsMessage<Error>(HasSubstr("no package")));
    // Each is a bad second step: an unknown key, a tap with one coordinate, a time with nothing to
    // do, and a number in place of an object.
    for (const std::string step : {R"({"key": "nope"})", R"({"tap": [1]})", R"({"time": 1})", "7"}) {
        EXPECT_THAT([&] { Replay(R"([{"key": "A"}, )" + step + "]"); }, ThrowsMessage<Error>(HasSubstr("step 2")));
    }
}

}  // namespace
}  // namespace vyr
