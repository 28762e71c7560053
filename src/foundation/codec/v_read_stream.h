#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace vyr {

/// Reads little-endian records from bytes that the caller keeps alive.
///
/// Every read gives the number of bytes that it consumed, and none fails: a value that is not all there consumes the
/// rest and reads as 0.
class VReadStream {
public:
    /// Reads zeros.
    VReadStream() = default;
    explicit VReadStream(std::string_view buffer) : mBuffer(buffer), mUsableSize(buffer.size()) {}
    /// Only strings and rows may reach beyond `buffer_size`; nothing reaches beyond `buffer`.
    VReadStream(std::string_view buffer, uint32_t buffer_size);

    uint32_t Read(int32_t& value);
    uint32_t Read(uint32_t& value);
    uint32_t Read(float& value);
    uint32_t Read(uint16_t& value);
    uint32_t Read(uint8_t& value);
    uint32_t Read(char& value);
    /// An int32 length, which always counts as 4, then ASCII; other bytes become "?". No bytes give no string.
    uint32_t Read(std::optional<std::string>& value);
    /// The same, with an empty text for no string.
    uint32_t Read(std::string& value);
    /// Consumes four values but gives the count of the first alone.
    uint32_t Read(std::array<uint16_t, 4>& values);
    /// Fills `width` rows with `height` bytes each. What the data cannot fill stays as it was.
    uint32_t Read(std::span<Bytes> rows, int width, int height);
    /// Copies at most `maxsize` bytes.
    uint32_t Read(std::span<char> buf, uint32_t maxsize);

    /// Moves forward, at most to the end.
    void Seek(uint32_t offset);
    /// The bytes left.
    uint32_t GetSpace() const { return mPosition < mUsableSize ? static_cast<uint32_t>(mUsableSize - mPosition) : 0; }

    /// Throws `Error` unless four bytes lie at `offset`.
    static int32_t bytesToInt(std::string_view src, int offset);

private:
    template <class T>
    uint32_t ReadValue(T& value);
    /// Consumes up to `count` bytes, whatever the usable size.
    std::string_view Take(size_t count);

    std::string_view mBuffer;
    size_t mUsableSize = 0;
    size_t mPosition = 0;
};

}  // namespace vyr
