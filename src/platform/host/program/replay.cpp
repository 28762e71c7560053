/*
 * Turns the whole script into a queue of closures when it is constructed, then runs those that are
 * due from `Advance`, in order. A malformed step therefore fails at load, before any step has run.
 * Paths are also fixed at load, so the application's folders must be set before a replay is read.
 * Only the step at the front is ever looked at, so one that is not due, or a wait that is not met,
 * holds back all behind it.
 */
#include "platform/host/program/replay.h"

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/window_events.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

using Action = TouchEvent::Action;

Vector2 ReadPoint(const Json& point) {
    return {point.at(0).get<float>(), point.at(1).get<float>()};
}

KeyCode ReadKey(const Json& name) {
    const KeyCode key = WindowEvents::KeyFromName(name.get<std::string>());
    if (key == KeyCode::None) throw Error("there is no key {0}", WriteJson(name));
    return key;
}

Action ReadAction(const Json& name) {
    if (name == "down") return Action::Down;
    if (name == "move") return Action::Move;
    if (name == "up") return Action::Up;
    if (name == "cancel") return Action::Cancel;
    throw Error("a touch cannot be {0}", WriteJson(name));
}

// The first member that names a known kind decides, and members such as "frame" or "time" are
// passed over. A tap or a key gives a press and its release together, so both are injected ahead
// of the same frame.
std::vector<InputEvent> ReadEvents(const Json& step) {
    const int finger = step.value("finger", 0);
    for (const auto& [kind, value] : step.items()) {
        if (kind == "tap") {
            return {TouchEvent{Action::Down, ReadPoint(value), finger},
                    TouchEvent{Action::Up, ReadPoint(value), finger}};
        }
        if (kind == "touch") return {TouchEvent{ReadAction(value), ReadPoint(step.at("at")), finger}};
        if (kind == "key") return {KeyEvent{ReadKey(value), true}, KeyEvent{ReadKey(value), false}};
        if (kind == "key_down" || kind == "key_up") return {KeyEvent{ReadKey(value), kind == "key_down"}};
        if (kind == "text") return {TextEvent{value.get<std::string>()}};
        if (kind == "pause") return {PauseEvent{value.get<bool>()}};
        if (kind == "focus") return {FocusEvent{value.get<bool>()}};
        // `ReadPoint` takes the first two numbers of the list, and the third is read separately.
        if (kind == "acceleration") return {AccelerationEvent{{ReadPoint(value), value.at(2).get<float>()}}};
    }
    throw Error("it does nothing");
}

std::string DataPath(const Json& file) {
    return Application::WritableFolder() + '/' + file.get<std::string>();
}

std::function<void()> ReadPlainAction(const Json& step) {
    if (step.contains("screenshot")) {
        return [path = DataPath(step.at("screenshot"))] { ReplaceFile(path, Display::Screenshot().EncodePng()); };
    }
    if (step.contains("message")) {
        return [object = step.value("object", std::string(HostChannel::kMainReceiver)),
                operation = step.at("message").get<std::string>(),
                text = step.value("text", "")] { HostChannel::Send(object, operation, text); };
    }
    // The events are read now and injected later, so a bad key name shows up at load.
    return [events = ReadEvents(step)] {
        for (const InputEvent& event : events) Input::Inject(event);
    };
}

}  // namespace

Replay::Replay(std::string_view script) {
    const Json steps = ParseJson(script);
    if (!steps.is_array()) throw Error("a replay must be a list of steps");
    for (const Json& step : steps) {
        try {
            mSteps.push_back(ReadStep(step));
        } catch (const std::exception& failure) {
            // The failed step was not added, so with two good steps before it the size is 2 and
            // the message says step 3.
            throw Error("step {0} of the replay: {1}", mSteps.size() + 1, failure.what());
        }
    }
}

Replay::Step Replay::ReadStep(const Json& json) {
    // A missing condition becomes 0, which holds at once.
    Step step{json.value("frame", 0), json.value("time", 0.0), json.value("after", 0.0), json.contains("record"), {}};
    if (json.contains("wait")) {
        step.action = [path = DataPath(json.at("file")), text = json.at("wait").get<std::string>()](Replay& replay) {
            return replay.Find(path, text);
        };
    } else if (step.records) {
        step.action = [path = DataPath(json.at("record"))](Replay& replay) { return replay.SaveRecording(path), true; };
    } else {
        step.action = [action = ReadPlainAction(json)](Replay&) { return action(), true; };
    }
    return step;
}

void Replay::Advance() {
    // Sound is gathered only while a recording step is at the front, so it starts when the step
    // before is done. This comes before the loop, so that the last mix is still in the recording
    // when it is saved.
    if (!mSteps.empty() && mSteps.front().records) {
        const std::span<const float> mix = AudioMixer::Get().LastMix();
        mRecording.insert(mRecording.end(), mix.begin(), mix.end());
    }
    constexpr double kRounding = 1e-6;  // A simulated clock is a sum of steps.
    // The frame about to run: a step for frame 90 is done when 89 have been counted.
    const int coming_frame = Time::FrameCount() + 1;
    const double now = Time::PreciseRealTime();
    for (; !mSteps.empty(); mSteps.pop_front()) {
        const Step& step = mSteps.front();
        // The later of the two times counts: with "time" 1.5, "after" 0.5 and the last step at
        // 1.2, it is due at 1.7.
        if (coming_frame < step.frame || now + kRounding < std::max(step.time, mLastStepTime + step.after)) return;
        // An unmet wait stays at the front and is tried again at the next call.
        mIsWaiting = !step.action(*this);
        if (mIsWaiting) return;
        // The actual time, not the one it was due, so "after" counts from when a wait was met.
        mLastStepTime = now;
    }
}

bool Replay::Find(const std::string& file, const std::string& text) {
    // A file that cannot be read counts as empty, so the wait goes on. A new file starts from
    // offset 0; a text of 9 characters found at 100 moves the next search to 109, so one line
    // cannot satisfy two waits.
    const size_t found = ReadFile(file).value_or("").find(text, mReadUpTo[file]);
    if (found == std::string::npos) return false;
    mReadUpTo[file] = found + text.size();
    return true;
}

void Replay::SaveRecording(const std::string& file) {
    // Takes the samples and leaves the buffer empty, so a following recording starts afresh.
    const std::vector<float> samples = std::exchange(mRecording, {});
    ReplaceFile(file, {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)});
}

}  // namespace vyr
