#pragma once

#include <deque>
#include <span>
#include <string_view>

#include "platform/lua/reference.h"

namespace vyr {

/// Registers the glue classes in the Lua manager's state: a few each frame, or all that remain at once.
class LuaBinder {
public:
    using LuaBindDelegate = void (*)(lua::State&);

    /// One position of the glue list. One without glue registers nothing but keeps its turn.
    struct Entry {
        LuaBindDelegate glue = nullptr;
        /// Empty for the global table.
        std::string_view module = {};
    };

    static constexpr size_t kEntriesPerFrame = 5;

    /// Set for good once nothing is pending.
    static inline bool register_over = false;

    /// Queues the entries, in order.
    static void Bind(std::span<const Entry> entries);
    // What an entry throws reaches the caller, and that entry stays pending.
    static void FrameRegister();
    static void RegisterAll();
    static size_t PendingCount() { return binder_delgate_dic.size(); }

    /// Registers one entry at once, outside the queue.
    static void Register(const Entry& entry);

private:
    static void RegisterPending(size_t limit);

    static inline std::deque<Entry> binder_delgate_dic;
};

}  // namespace vyr
