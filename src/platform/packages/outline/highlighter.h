#pragma once

#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Asks for a glowing outline around the meshes and skins of its object and those below it. Cameras with a
/// `HighlightRenderer` draw it. A one-time highlight goes before flashing, and flashing before a constant one.
class Highlighter final : public Component {
    VYR_CLASS(Highlighter, Component);

public:
    /// The live list of running highlighters.
    static const std::vector<Highlighter*>& All();

    void ShowConstant(Color color) { mConstant = color; }
    void HideConstant() { mConstant.reset(); }
    /// Goes from `from` to `to` and back, `frequency` times a second of game time.
    void StartFlashing(Color from, Color to, float frequency);
    void StopFlashing() { mFlashing.reset(); }
    /// For the next frame that is drawn.
    void ShowOnce(Color color) { mOnce = color; }
    /// Ends every highlight and destroys the component at once, so that the object can take a new one.
    void Remove();

    /// None while it shows nothing.
    std::optional<Color> CurrentColor() const;

private:
    struct Flashing {
        Color from;
        Color to;
        float frequency = 0;
        float began = 0;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    std::optional<Color> mConstant;
    std::optional<Flashing> mFlashing;
    std::optional<Color> mOnce;
    /// What `mOnce` was at this frame's late update.
    std::optional<Color> mOnceShown;
};

}  // namespace vyr
