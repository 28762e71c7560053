/*
 * Gives scripts the state of keys, touches, pointer, scrolling and acceleration. Key queries take
 * a key's name, turn it into a key code and pass that to the engine; the other values are
 * properties without setters.
 */
#include "platform/base/error.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/window_events.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

/// Scripts name keys as replays do: "W", "Space", "Left Shift".
template <bool (*Ask)(KeyCode)>
bool AskByName(const std::string& name) {
    const KeyCode key = WindowEvents::KeyFromName(name);
    // An unknown name raises an error; otherwise a misspelled key would look like one that is
    // simply not pressed.
    if (key == KeyCode::None) throw Error("there is no key '{0}'", name);
    return Ask(key);
}

}  // namespace

void InputWrap(lua::State& lua) {
    // The query is a template argument, so each instantiation of AskByName is an ordinary function
    // whose address can be registered.
    lua.Library("Input")
        .Function("KeyHeld(key)", &AskByName<Input::KeyHeld>)
        .Function("KeyPressed(key)", &AskByName<Input::KeyPressed>)
        .Function("KeyReleased(key)", &AskByName<Input::KeyReleased>)
        .StaticProperty("wantsText", &Input::WantsText)
        .StaticProperty("touches", &Input::Touches)
        .StaticProperty("pointerPosition", &Input::PointerPosition)
        .StaticProperty("scrollDelta", &Input::ScrollDelta)
        .StaticProperty("acceleration", &Input::Acceleration);

    // Scripts can inspect a touch but not alter it. `phase` is compared with the TouchPhase
    // constants below.
    lua.Class<Touch>("Touch")
        .ReadOnlyField("finger", &Touch::finger)
        .ReadOnlyField("phase", &Touch::phase)
        .ReadOnlyField("position", &Touch::position)
        .ReadOnlyField("delta", &Touch::delta);
    lua.Library("TouchPhase")
        .Constant("Began", TouchPhase::Began)
        .Constant("Moved", TouchPhase::Moved)
        .Constant("Stationary", TouchPhase::Stationary)
        .Constant("Ended", TouchPhase::Ended)
        .Constant("Canceled", TouchPhase::Canceled);
}

}  // namespace vyr
