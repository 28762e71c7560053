/*
 * Decodes numbers, strings and byte rows one after another from a borrowed buffer, moving a single
 * position forward. The reads that consume data go through `Take`, which stops at the end of the
 * buffer; numbers and raw copies first limit their request to `GetSpace`, which stops at the
 * usable size. Calls must follow the order of the fields in the data.
 */
#include "foundation/codec/v_read_stream.h"

#include <algorithm>

#include "foundation/codec/struct_operate_helper.h"
#include "platform/base/error.h"

namespace vyr {

VReadStream::VReadStream(std::string_view buffer, uint32_t buffer_size)
    : mBuffer(buffer), mUsableSize(std::min<size_t>(buffer_size, buffer.size())) {}

std::string_view VReadStream::Take(size_t count) {
    // The position grows only by what was there, so it cannot pass the end, where `substr` would
    // throw.
    const std::string_view taken = mBuffer.substr(mPosition, count);
    mPosition += taken.size();
    return taken;
}

template <class T>
uint32_t VReadStream::ReadValue(T& value) {
    // With two bytes left, an int32 consumes both, reads as 0 and returns 2.
    const std::string_view bytes = Take(std::min<size_t>(sizeof(T), GetSpace()));
    value = 0;
    if (bytes.size() == sizeof(T)) std::memcpy(&value, bytes.data(), sizeof(T));
    return bytes.size();
}

uint32_t VReadStream::Read(int32_t& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(uint32_t& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(float& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(uint16_t& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(uint8_t& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(char& value) {
    return ReadValue(value);
}

uint32_t VReadStream::Read(std::optional<std::string>& value) {
    const uint32_t consumed = Read(value.emplace());
    if (value->empty()) value.reset();
    return consumed;
}

uint32_t VReadStream::Read(std::string& value) {
    int32_t length;
    Read(length);
    // A negative length counts as 0; unclamped, it would turn into a huge `size_t` and swallow the
    // rest of the buffer.
    value = Take(std::max(length, 0));
    std::ranges::replace_if(
        value, [](uint8_t byte) { return byte > 127; }, '?');
    return sizeof length + value.size();
}

uint32_t VReadStream::Read(std::array<uint16_t, 4>& values) {
    // Taken before the loop, since the reads below shrink the space.
    const uint32_t first = std::min<uint32_t>(sizeof(uint16_t), GetSpace());
    for (uint16_t& value : values) Read(value);
    return first;
}

uint32_t VReadStream::Read(std::span<Bytes> rows, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Multiplied in 64 bits, as two large ints would overflow 32.
    const uint64_t result = std::min<uint64_t>(static_cast<uint64_t>(width) * height, GetSpace());
    for (Bytes& row : rows.first(std::min<size_t>(width, rows.size()))) Take(height).copy(row.data(), row.size());
    return result;
}

uint32_t VReadStream::Read(std::span<char> buf, uint32_t maxsize) {
    return Take(std::min<size_t>({maxsize, GetSpace(), buf.size()})).copy(buf.data(), buf.size());
}

void VReadStream::Seek(uint32_t offset) {
    mPosition += std::min(offset, GetSpace());
}

int32_t VReadStream::bytesToInt(std::string_view src, int offset) {
    // The size is signed here, so a source under four bytes gives a negative limit and rejects
    // every offset. Five bytes allow offsets 0 and 1.
    if (offset < 0 || offset > std::ssize(src) - 4) throw Error("bytesToInt: offset {0} is out of range", offset);
    return *StructOperateHelper::ByteToStruct<int32_t>(src.substr(offset));
}

}  // namespace vyr
