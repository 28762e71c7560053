#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Seeded damage to good input, for the tests of readers of outside bytes. A reader must refuse or survive every
// variant: no crash, no hang, no absurd allocation (the sanitizer builds catch what a release build would not).

namespace vyr {

/// The same `count` variants of `good` for the same seed, each damaged in one to three places: bits flipped, bytes or
/// words set to extremes, a range cut out, repeated or overwritten, or the end cut off.
class Mutations {
public:
    Mutations(std::string good, uint32_t seed) : mGood(std::move(good)), mRandom(seed) {}

    std::string Next() {
        std::string bytes = mGood;
        for (int edits = Below(3) + 1; edits > 0; --edits) Damage(bytes);
        return bytes;
    }

    /// Calls `each` with `count` variants.
    template <class F>
    void Each(int count, F&& each) {
        for (int i = 0; i < count; ++i) each(Next());
    }

private:
    int Below(size_t bound) { return bound == 0 ? 0 : static_cast<int>(mRandom() % bound); }

    void Damage(std::string& bytes) {
        static constexpr uint32_t kWords[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        const size_t at = Below(bytes.size());
        switch (Below(7)) {
            case 0:
                if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << Below(8)));
                break;
            case 1:
                if (!bytes.empty()) bytes[at] = static_cast<char>(kWords[Below(std::size(kWords))]);
                break;
            case 2: {
                const uint32_t word = kWords[Below(std::size(kWords))];
                for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                    bytes[at + i] = static_cast<char>(word >> 8 * i);
                break;
            }
            case 3: bytes.erase(at, Below(bytes.size() - at) + 1); break;
            case 4: bytes.insert(at, bytes.substr(at, Below(64) + 1)); break;
            case 5:
                for (int i = Below(16) + 1; i > 0 && !bytes.empty(); --i) {
                    bytes[Below(bytes.size())] = static_cast<char>(mRandom());
                }
                break;
            default: bytes.resize(at); break;
        }
    }

    std::string mGood;
    std::mt19937 mRandom;
};

}  // namespace vyr
