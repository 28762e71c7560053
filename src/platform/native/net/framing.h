#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/text.h"

namespace vyr {

// On the wire, each body follows its length as a little-endian uint32.

void AppendFrame(Bytes& stream, std::string_view body);

/// Cuts a stream into its bodies, in memory of a fixed size.
class FrameReader {
public:
    /// Longer bodies are skipped.
    static constexpr size_t kMaxBodySize = 131072;

    /// Where the next bytes go. Never empty once `Next` has given nothing. Ends the life of the bodies given so far.
    std::span<char> Space();
    /// `count` bytes were put at the start of `Space`.
    void Commit(size_t count) { mEnd += count; }
    /// Nothing until another body is whole.
    std::optional<std::string_view> Next();

private:
    static constexpr size_t kCapacity = sizeof(uint32_t) + kMaxBodySize;

    std::unique_ptr<char[]> mBuffer = std::make_unique_for_overwrite<char[]>(kCapacity);
    size_t mBegin = 0;
    size_t mEnd = 0;
    size_t mToSkip = 0;
};

}  // namespace vyr
