/*
 * Frames bodies for a byte stream and cuts them out again. Bytes enter one fixed buffer through
 * `Space` and `Commit`, and `Next` gives views into it until no more than part of a frame is left.
 */
#include "platform/native/net/framing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vyr {

// The length is copied as it lies in memory, which matches the wire on a little-endian machine
// alone.
static_assert(std::endian::native == std::endian::little);

void AppendFrame(Bytes& stream, std::string_view body) {
    const auto length = static_cast<uint32_t>(body.size());
    stream.append(reinterpret_cast<const char*>(&length), sizeof length).append(body);
}

std::span<char> FrameReader::Space() {
    if (mBegin > 0) {
        mEnd -= mBegin;
        std::memmove(&mBuffer[0], &mBuffer[0] + mBegin, mEnd);
        mBegin = 0;
    }
    return {&mBuffer[0] + mEnd, kCapacity - mEnd};
}

std::optional<std::string_view> FrameReader::Next() {
    while (true) {
        // Drops an oversized body as it arrives: with 100 bytes held and 300 to skip, all 100 go
        // and 200 stay owed for later calls.
        const size_t skipped = std::min(mToSkip, mEnd - mBegin);
        mBegin += skipped;
        mToSkip -= skipped;

        uint32_t length;
        if (mEnd - mBegin < sizeof length) return std::nullopt;
        std::memcpy(&length, &mBuffer[mBegin], sizeof length);
        const size_t frame_size = sizeof length + length;
        if (length > kMaxBodySize) {
            mToSkip = frame_size;
            continue;
        }
        if (mEnd - mBegin < frame_size) return std::nullopt;
        const std::string_view body(&mBuffer[mBegin] + sizeof length, length);
        mBegin += frame_size;
        return body;
    }
}

}  // namespace vyr
