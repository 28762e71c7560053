#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/text.h"

// Bulk data as it lies in memory, so that reading it is a copy. An array is a 32-bit count and its elements.

namespace vyr {

static_assert(std::endian::native == std::endian::little, "packed data is little-endian");

/// Not "trivially copyable", which the math types miss only by their constructors.
template <class T>
constexpr bool kIsPlainData = std::is_standard_layout_v<T>&& std::is_trivially_destructible_v<T>;

class PackedWriter {
public:
    void Word(uint32_t word) { mBytes.append(reinterpret_cast<const char*>(&word), sizeof word); }

    template <class Range>
    void Array(const Range& elements) {
        static_assert(kIsPlainData<typename Range::value_type>);
        Word(static_cast<uint32_t>(elements.size()));
        if (elements.empty()) return;
        mBytes.append(reinterpret_cast<const char*>(elements.data()), elements.size() * sizeof(elements[0]));
    }

    Bytes Take() { return std::move(mBytes); }

private:
    Bytes mBytes;
};

/// Throws `Error`, before allocating anything, for a read beyond the end.
class PackedReader {
public:
    explicit PackedReader(std::string_view bytes) : mRest(bytes) {}

    uint32_t Word() {
        uint32_t word = 0;
        std::memcpy(&word, Take(sizeof word).data(), sizeof word);
        return word;
    }

    std::string_view Text() { return Take(Word()); }

    template <class T>
    std::vector<T> Array() {
        static_assert(kIsPlainData<T>);
        const std::string_view bytes = Take(uint64_t{Word()} * sizeof(T));
        std::vector<T> elements(bytes.size() / sizeof(T));
        if (!bytes.empty()) std::memcpy(static_cast<void*>(elements.data()), bytes.data(), bytes.size());
        return elements;
    }

private:
    std::string_view Take(uint64_t count) {
        if (count > mRest.size()) throw Error("the data is cut short");
        const std::string_view taken = mRest.substr(0, count);
        mRest.remove_prefix(count);
        return taken;
    }

    std::string_view mRest;
};

}  // namespace vyr
