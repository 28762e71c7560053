#pragma once

#include "platform/base/immortal.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

/// Makes a guarded `call` for each running `Listener` that stands beside `source`. Allocates nothing once warm.
template <class Listener, class Call>
void ForEachListener(const Component& source, Call call) {
    // A stack, since a call may lead to another walk.
    auto& pending = Immortal<std::vector<std::pair<Component*, Listener*>>>();
    const size_t begin = pending.size();
    const std::vector<Component*>& components = source.GetSceneObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {  // The first is the transform.
        if (components[i] == &source) continue;
        if (auto* listener = dynamic_cast<Listener*>(components[i])) pending.emplace_back(components[i], listener);
    }
    const size_t end = pending.size();
    for (size_t i = begin; i < end; ++i) {
        const auto entry = pending[i];
        if (entry.first->IsRunning()) Guarded(entry.first->Class().Name(), [&] { call(*entry.second); });
    }
    pending.resize(begin);
}

}  // namespace vyr
