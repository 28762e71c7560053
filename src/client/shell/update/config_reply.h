#pragma once

#include <optional>
#include <string_view>

#include "online/update/mobile_json_table.h"
#include "platform/lua/reference.h"

namespace vyr {

/// Reads what the update server sends. None of it is trusted.
class ConfigReply {
public:
    // The statuses with which the server refuses. Any other is a success.
    static constexpr int kBadRequest = 1;
    static constexpr int kNoDifferenceList = 2;

    enum class ClientUpdate { None = 0, Optional = 1, Forced = 2 };

    /// Far above any real reply's Lua section. Lua compiles some long expressions in a time that grows with the square
    /// of their length, and no budget is checked while it compiles, so a longer section is refused unread. The slowest
    /// section within the limit compiles in well under a second.
    static constexpr size_t kMostLuaSectionBytes = 32 << 10;

    /// Of a refusal only the status is read. Throws `Error` for a missing section or required key, and for a path that
    /// would leave the writable folder.
    static MobileJsonTable ReadJsonSection(std::string_view body);
    /// Runs the Lua section apart from the game, and publishes and returns its "MobileTable". Throws `Error` when there
    /// is none, or when the section is too long to be read.
    static lua::Table RunLuaSection(std::string_view body);
    /// Copies the table's fields into `ClientInfo`. Throws `Error` for a field of the wrong kind.
    static ClientUpdate Apply(const lua::Table& mobile_table);

    /// The list that an interrupted download has left; nothing when it is damaged.
    static std::optional<DiffFileList> ReadCheckpoint();
};

}  // namespace vyr
