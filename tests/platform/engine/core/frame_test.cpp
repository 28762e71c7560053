/*
 * Checks when tasks, repeating calls and the phases of the frame loop run, on a simulated clock
 * where the exact frame matters. Tasks and loop callbacks write into the journal of a Probe
 * through Note, so that their order can be compared with that of the component callbacks. Two
 * tests run in a process of their own: one depends on absolute frame numbers, the other shuts the
 * engine down.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/engine/core/probe.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/object/value.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using testing::ElementsAre;

// Sent as a message because the method is private to Probe. The journal gets it as "name.text".
void Note(Probe* probe, const std::string& text) {
    probe->GetSceneObject().SendMessage("Note", text);
}

/// Records the frame of each step, for ever.
Task CountFrames(std::shared_ptr<std::vector<int>> frames, std::function<void()> each = {}) {
    // The loop has no way out, so the task ends only by being stopped, and its copy of the pointer
    // goes with it.
    for (;;) {
        frames->push_back(Time::FrameCount());
        if (each) each();
        co_await NextFrame();
    }
}

TEST(Task, TakesItsFirstStepAtOnceAndThenOneAFrame) {
    const auto frames = std::make_shared<std::vector<int>>();
    Probe* host = Probe::Create("host");
    host->on["start"] = [=] { host->StartTask(CountFrames(frames)); };
    const int first = Time::FrameCount() + 1;
    RunFrames(2);
    // Disabling the component does not stop its tasks, so the third frame is counted too.
    host->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(*frames, ElementsAre(first, first + 1, first + 2));
}

TEST(Task, EndsAndReleasesItsArgumentsHoweverItIsStopped) {
    const std::function<void(Probe*, TaskId)> ways[] = {
        [](Probe* host, TaskId id) { host->StopTask(id); },
        [](Probe* host, TaskId) { host->GetSceneObject().SetActive(false); },
        [](Probe* host, TaskId) { DestroyNow(host); },
    };
    for (const auto& stop : ways) {
        for (const bool from_inside : {false, true}) {
            const auto frames = std::make_shared<std::vector<int>>();
            Probe* host = Probe::Create("host");
            TaskId id = 0;
            id = host->StartTask(CountFrames(frames, [&] {
                // During the first step StartTask has not returned and id is still 0, so a stop
                // from inside happens in the second step. That is why two frames are recorded
                // then, and one otherwise.
                if (from_inside && id) stop(host, id);
            }));
            if (!from_inside) stop(host, id);
            RunFrames(3);
            EXPECT_EQ(frames->size(), from_inside ? 2u : 1u);
            // A count of 1 means that the task's own copy of the pointer has been destroyed.
            EXPECT_EQ(frames.use_count(), 1);
        }
    }
}

Task FailAfter(std::shared_ptr<Operation> operation) {
    co_await WaitFor(operation);
    throw Error("in frame {0}", Time::FrameCount());
}

Task WaitThenFail(std::shared_ptr<Operation> operation, int* waited_until) {
    co_await WaitSeconds(1);
    *waited_until = Time::FrameCount();
    // The error of the inner task comes out of this co_await, so the line after it is not reached.
    co_await FailAfter(operation);
    ADD_FAILURE() << "the inner task's failure must end the outer one";
}

// A quarter of a second is exact on the game clock near its start, so the waits end on known frames.
TEST(Task, WaitsForTimeOperationsAndInnerTasksAndLogsItsFailure) {
    if (!InOwnProcess()) return;
    const EngineLogCapture log;
    Time::Simulate(0.25);
    const auto operation = std::make_shared<Operation>();
    int waited_until = 0;
    Probe::Create("host")->StartTask(WaitThenFail(operation, &waited_until));
    RunFrames(7);
    // One second is four frames, so the inner task has been waiting since frame 4. Finishing the
    // operation after frame 7 lets it go on, and fail, in frame 8.
    operation->Finish();
    RunFrames(3);
    EXPECT_EQ(waited_until, 4);
    EXPECT_THAT(log.Errors(), ElementsAre("in frame 8"));
}

TEST(Component, RepeatingCallsKeepTheirPace) {
    Time::Simulate(0.25);
    std::vector<int> frames;
    const int before = Time::FrameCount();
    Probe::Create("host")->CallRepeating(1, 0.625f, [&] { frames.push_back(Time::FrameCount() - before); });
    RunFrames(12);
    // Calls fall due at 1, 1.625, 2.25 and 2.875 seconds, and each runs in the first frame at or
    // after its time. Counting from the last actual call would give 4, 7, 10 instead.
    EXPECT_THAT(frames, ElementsAre(4, 7, 9, 12));
}

Task NoteSteps(Probe* probe) {
    co_await NextFrame();
    Note(probe, "task");
    co_await EndOfFrame();
    Note(probe, "drawn");
}

// It ends with the quit path, which closes the engine for good.
TEST(FrameLoop, RunsItsPhasesInOrderAndQuitsOnce) {
    if (!InOwnProcess()) return;
    Time::Simulate(0.2);
    // A frame of 0.2 seconds holds two fixed steps of 0.1, so physics runs twice, and the delta
    // time it sees is that of the step.
    Time::SetFixedStep(0.1f);
    Probe* p = Probe::Create("p");
    Probe::Take();
    // Draw is added before Physics on purpose: the phase decides the order, not the moment of
    // adding.
    FrameLoop::Add(FramePhase::Draw, [p] { Note(p, "draw"); });
    FrameLoop::Add(FramePhase::Physics, [p] { Note(p, Format("physics {0}", Time::DeltaTime())); });
    FrameLoop::Remove(FrameLoop::Add(FramePhase::Input, [p] { Note(p, "removed"); }));
    // The thread has ended before any frame runs, yet its callback waits for the loop and comes
    // first in the frame.
    std::jthread([p] { FrameLoop::Post([p] { Note(p, "posted"); }); }).join();
    p->StartTask(NoteSteps(p));

    RunFrames();
    EXPECT_THAT(Probe::Take(), ElementsAre("p.posted", "p.start", "p.physics 0.1", "p.physics 0.1", "p.update",
                                           "p.task", "p.late", "p.draw", "p.drawn"));

    std::string shut_down;
    FrameLoop::Add(FramePhase::Shutdown, [&] { shut_down += "1"; });
    FrameLoop::Add(FramePhase::Shutdown, [&] { shut_down += "2"; });
    // The second round must add nothing to the journal or to the shutdown callbacks, which run
    // once each, the last added first.
    for (int i = 0; i < 2; ++i) FrameLoop::SetPaused(true), FrameLoop::Shutdown();
    EXPECT_THAT(Probe::Take(), ElementsAre("p.pause", "p.quit", "p.disable", "p.destroy"));
    EXPECT_EQ(shut_down, "21");
}

}  // namespace
}  // namespace vyr
