#pragma once

#include <functional>

namespace vyr {

class SceneObject;
struct UIRichNode;

/// Has a child of a rich label take touches as its node asks, and call `on_click`.
void MakeClickable(SceneObject& child, const UIRichNode& node, std::function<void()> on_click);
/// Switches off what `MakeClickable` added, but for the collider. A click that is still owed is lost.
void MakeUnclickable(SceneObject& child);

}  // namespace vyr
