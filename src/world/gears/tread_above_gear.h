#pragma once

#include "foundation/common/singleton.h"
#include "platform/lua/reference.h"
#include "world/gears/gear_parent.h"

namespace vyr {

/// A pressure plate: tells a script when the main role steps on and off.
class TreadAboveGear final : public GearParent {
    VYR_CLASS(TreadAboveGear, GearParent);

public:
    /// Without repetition only the first entry is reported; every exit still is.
    void SetRepetion(bool repetition) { is_repetition = repetition; }
    void SetCallBack(lua::Function start_callback, lua::Function end_callback);

private:
    void OnStart() override;
    void OnTriggerEnter(Collider* other);
    void OnTriggerExit(Collider* other);

    bool is_repetition = true;
    lua::Function onTreadStart;
    lua::Function onTreadEnd;
};

/// The gears that scripts make.
class GearsManager : public Singleton<GearsManager> {
public:
    /// Turns the object into a small pressure plate, or changes the one that it is.
    void CreateTreadAboveGear(SceneObject& go, bool is_repetion, lua::Function start_callback,
                              lua::Function end_callback);
};

}  // namespace vyr
