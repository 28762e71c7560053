#include "platform/host/program/replay.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/window_events.h"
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
        if (kind == "acceleration") return {AccelerationEvent{{ReadPoint(value), value.at(2).get<float>()}}};
    }
    throw Error("it does nothing");
}

std::function<void()> ReadStep(const Json& step) {
    if (step.contains("message")) {
        return [object = step.value("object", std::string(HostChannel::kMainReceiver)),
                operation = step.at("message").get<std::string>(),
                text = step.value("text", "")] { HostChannel::Send(object, operation, text); };
    }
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
            mSteps.push_back({step.value("frame", 0), step.value("time", 0.0), ReadStep(step)});
        } catch (const std::exception& failure) {
            throw Error("step {0} of the replay: {1}", mSteps.size() + 1, failure.what());
        }
    }
}

void Replay::Advance() {
    constexpr double kRounding = 1e-6;  // A simulated clock is a sum of steps.
    const int coming_frame = Time::FrameCount() + 1;
    const double now = Time::PreciseRealTime() + kRounding;
    for (; !mSteps.empty() && mSteps.front().frame <= coming_frame && mSteps.front().time <= now; mSteps.pop_front()) {
        mSteps.front().action();
    }
}

}  // namespace vyr
