#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "client/core/config/service_config.h"

namespace vyr {

/// The codec of game-server messages. Scripts compose a body field by field in the one write buffer, and decode a
/// received one from the read buffer. A body is its type and then its fields, little-endian and without padding.
///
/// Scripts may set the positions to anything. A field outside its buffer throws `Error` and moves nothing; reading
/// past the end of a body gives zeros. "protocal_format.h" has the operations on format strings. Main thread only.
class Protocal : public ProtocalConfig {
public:
    static constexpr int32_t kBufferSize = 131072;
    static constexpr int32_t kTypeSize = 4;

    /// `WriteBegin` sets it too.
    static inline int32_t g_read_msg_type = 0;
    /// The read position.
    static inline int32_t g_read_msg_length = 0;
    static inline uint32_t g_write_msg_type = 0;
    /// The write position.
    static inline int32_t g_cur_write_length = 0;

    // The last values of these kinds that `ReadFMT` decoded.
    static inline int8_t m_reader_SByte = 0;
    static inline uint8_t m_reader_byte = 0;
    static inline int16_t m_reader_Int16 = 0;
    static inline uint16_t m_reader_UInt16 = 0;

    // Slots for the scripts.
    static inline int32_t g_cur_read_length = 0;
    static inline int32_t g_write_msg_length = 0;
    static inline int32_t g_gs_id = 0;

    /// Where received files go. Empty: the writable folder.
    static inline std::string g_cur_savefile_path;
    static inline std::string g_cur_savefile_format = "tmp";

    // The whole buffers. Setting one puts zeros after the bytes.
    static std::string_view ReadBuffer() { return {g_read_msg.data(), g_read_msg.size()}; }
    static void SetReadBuffer(std::string_view bytes);
    static std::string_view WriteBuffer() { return {g_write_msg.data(), g_write_msg.size()}; }
    static void SetWriteBuffer(std::string_view bytes);

    static void WriteBegin(uint32_t type);
    template <class Number>
    static void Write(Number value) {
        std::memcpy(Claim(g_write_msg, g_cur_write_length, sizeof value), &value, sizeof value);
    }
    /// Fills `width` bytes with the longest start of the text that fits and ends between characters, and zeros.
    static void WriteString(std::string_view text, int32_t width);
    /// Writes the length and the bytes of a file under the writable folder; nothing for an empty name. False, having
    /// written nothing, when the file is missing.
    static bool WriteFileHelp(std::string_view name);
    /// Sends the body through the shared `NetManager` and zeroes it. The position stays.
    static void Send(uint32_t net_id);

    /// Makes `body` the one to be read, from after its type.
    static void TakeBody(std::string_view body);
    template <class Number>
    static Number Read() {
        Number value;
        std::memcpy(&value, Claim(g_read_msg, g_read_msg_length, sizeof value), sizeof value);
        return value;
    }
    /// A view into the read buffer.
    static std::string_view ReadBytes(int32_t width) {
        return {Claim(g_read_msg, g_read_msg_length, width), static_cast<size_t>(width)};
    }
    /// All `width` bytes as well-formed text, zeros included.
    static std::string ReadString(int32_t width);
    /// Saves a file field under a new name, which it gives.
    static std::string ReadFileHelp();

    // Each throws `Error` for what would lead out of the writable folder.
    /// Makes the folder.
    static void SetFileSavePath(std::string_view folder);
    static void SetFileSaveFormate(std::string extension);

private:
    static_assert(std::endian::native == std::endian::little);
    using Buffer = std::array<char, kBufferSize>;

    static void CheckRange(int64_t position, int64_t size) {
        if (position < 0 || size < 0 || position + size > kBufferSize) [[unlikely]] {
            ThrowOutOfRange(position, size);
        }
    }
    [[noreturn]] static void ThrowOutOfRange(int64_t position, int64_t size);
    /// Fills `width` bytes with the first of `bytes`, and zeros.
    static void WriteBytes(std::string_view bytes, int32_t width);
    /// The `size` bytes at `position`, which moves past them.
    static char* Claim(Buffer& buffer, int32_t& position, int32_t size) {
        const int32_t start = position;
        CheckRange(start, size);
        position = start + size;
        return buffer.data() + start;
    }

    static inline Buffer g_read_msg{};
    static inline Buffer g_write_msg{};
    /// The read buffer holds only zeros from here on.
    static inline int32_t sBodySize = 0;
};

}  // namespace vyr
