#pragma once

#include "platform/engine/scene/transform.h"
#include "world/gears/gear_parent.h"

// Gears that content may name, but that only hold data: their operations do nothing, and so do their triggers.

namespace vyr {

class GearControlTrigger final : public GearParent {
    VYR_CLASS(GearControlTrigger, GearParent);

public:
    void SetGearControl() {}
    void SetGearControlEnable(uint32_t /*gearID*/) {}
    void SetGearControlDisable(uint32_t /*gearID*/) {}
    void SetGearControlStateOne(uint32_t /*gearID*/) {}
    void SetGearControlStateTwo(uint32_t /*gearID*/) {}

    int clientEventID = 0;
    bool isTriggerRepeat = false;
    bool hasTrigger = false;

private:
    void OnStart() override;
};

class AutoGateDoor final : public GearParent {
    VYR_CLASS(AutoGateDoor, GearParent);

public:
    void Open() {}
    void Close() {}
    void MoveDoor(Vector3 /*target*/, Space /*coordinate*/) {}

    Space coordinate = Space::World;
    Vector3 doorOpened;
    Vector3 doorClosed;
    int closeDelayTime = 0;
    uint32_t closingID = 0;

private:
    void OnStart() override;
};

class AutoGateGear final : public GearParent {
    VYR_CLASS(AutoGateGear, GearParent);

public:
    /// Those below its parent node.
    std::vector<Handle<AutoGateDoor>> doors;

private:
    void OnStart() override;
};

}  // namespace vyr
