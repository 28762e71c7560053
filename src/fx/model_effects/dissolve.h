#pragma once

#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;

/// Base of the two components by which content dissolves a skin. They run "_Amount" of its first material from where
/// they begin to 0 or 1, in game time, and then remove themselves. Fields: "m_fDestruktionSpeed", "m_fTime".
class Dissolve : public Component {
    VYR_CLASS(Dissolve, Component);

protected:
    /// `rate` is the change in a second at speed 1.
    Dissolve(float from, float rate) : m_fTime(from), mRate(rate) {}

    void OnStart() override;
    void OnUpdate() override;
    void WriteAmount();

private:
    float m_fDestruktionSpeed = 1;
    float m_fTime;
    const float mRate;
    Ref<Material> m_Mat;
};

/// Lets a skin appear, in 2 seconds.
class DissolveTime_Birth final : public Dissolve {
    VYR_CLASS(DissolveTime_Birth, Dissolve);

public:
    DissolveTime_Birth() : Dissolve(1, -0.5f) {}

private:
    void OnStart() override;
};

/// Lets a skin vanish, in a second and a third.
class DissolveTime_Decease final : public Dissolve {
    VYR_CLASS(DissolveTime_Decease, Dissolve);

public:
    DissolveTime_Decease() : Dissolve(0, 0.75f) {}
};

}  // namespace vyr
