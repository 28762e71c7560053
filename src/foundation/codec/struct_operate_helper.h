#pragma once

#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/base/text.h"

namespace vyr {

static_assert(std::endian::native == std::endian::little, "records and words are copied as they lie in memory");

/// A record of integers without gaps, whose layout in memory is therefore its layout in a file.
template <class T>
concept FixedLayout = std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>;

/// Turns fixed-layout records, such as file headers, into little-endian bytes and back.
class StructOperateHelper {
public:
    template <FixedLayout T>
    static constexpr size_t GetStructSize(const T& = {}) {
        return sizeof(T);
    }

    template <FixedLayout T>
    static Bytes StructToBytes(const T& record) {
        return Bytes(reinterpret_cast<const char*>(&record), sizeof(T));
    }

    /// From the leading bytes; nothing when there are too few.
    template <FixedLayout T>
    static std::optional<T> ByteToStruct(std::string_view bytes) {
        if (bytes.size() < sizeof(T)) return std::nullopt;
        T record;
        std::memcpy(&record, bytes.data(), sizeof(T));
        return record;
    }
};

}  // namespace vyr
