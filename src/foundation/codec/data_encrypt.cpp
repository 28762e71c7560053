/*
 * Scrambles byte buffers with a keyed XOR stream and hashes strings, both from one table of 1280
 * words computed at compile time. Enciphering and deciphering run the same loop and differ only in
 * which side of the XOR is the clear word. The hash picks its block by `type`, while the cipher
 * draws on the fifth block.
 */
#include "foundation/codec/data_encrypt.h"

#include "foundation/codec/struct_operate_helper.h"
#include "foundation/log/debugger.h"
#include "platform/base/error.h"

namespace vyr {
namespace {

constexpr size_t kBlockSize = 256;
constexpr size_t kCipherBlock = 4 * kBlockSize;
constexpr uint32_t kInitialMix = 0xEEEEEEEE;

constexpr std::array<uint32_t, 1280> BuildCryptTable() {
    uint32_t state = 0x00100001;
    const auto next_half = [&state] {
        state = (state * 125 + 3) % 0x2AAAAB;
        return state & 0xFFFF;
    };
    std::array<uint32_t, 1280> table{};
    for (size_t entry = 0; entry < kBlockSize; ++entry) {
        for (size_t index = entry; index < table.size(); index += kBlockSize) {
            // The high half needs a statement of its own: the operands of `|` have no fixed order,
            // and swapping the two draws would change the table.
            const uint32_t high = next_half();
            table[index] = high << 16 | next_half();
        }
    }
    return table;
}

enum class Input { Clear, Enciphered };

/// Both directions XOR with the same key stream, which feeds on the clear words.
template <Input kInput>
void ApplyKeyStream(std::span<char> data, uint32_t key) {
    uint32_t mix = kInitialMix;
    for (; data.size() >= sizeof(uint32_t); data = data.subspan(sizeof(uint32_t))) {
        uint32_t input;
        std::memcpy(&input, data.data(), sizeof input);
        mix += DataEncrypt::mCryptTable[kCipherBlock + (key & 0xFF)];
        const uint32_t output = input ^ (key + mix);
        std::memcpy(data.data(), &output, sizeof output);
        key = ((~key << 21) + 0x11111111) | (key >> 11);
        // The clear word goes into `mix` both ways, so the two streams stay in step. Taking
        // `input` in both directions would garble what follows the first word.
        mix += (kInput == Input::Clear ? input : output) + (mix << 5) + 3;
    }
}

}  // namespace

constinit const std::array<uint32_t, 1280> DataEncrypt::mCryptTable = BuildCryptTable();

void DataEncrypt::EncryptHashTableData(std::span<char> pData, uint32_t seed) {
    ApplyKeyStream<Input::Clear>(pData, seed);
}

void DataEncrypt::DecryptHashTableData(std::span<char> pData, uint32_t seed) {
    ApplyKeyStream<Input::Enciphered>(pData, seed);
}

uint32_t DataEncrypt::HashString(uint32_t type, std::string_view str_in) {
    uint32_t hash = 0x7FED7FED;
    uint32_t mix = kInitialMix;
    for (const uint32_t unit : ToUtf16(str_in)) {
        // Type 1 and "A" (65) give entry 321. A unit above 255 reads on into the next block; only
        // an index of 1280 or more throws.
        const size_t index = type * kBlockSize + unit;
        if (index >= mCryptTable.size()) throw Error("HashString: index out of range for \"{0}\"", str_in);
        hash = mCryptTable[index] ^ (hash + mix);
        mix += unit + hash + (mix << 5) + 3;
    }
    return hash;
}

// The range test comes before `substr`, which throws for a start past the end.
uint32_t DataEncrypt::ToUInt32(std::optional<std::string_view> value, int startIndex) {
    if (!value) {
        Debugger::LogWarning("ToUInt32 value is null");
    } else if (startIndex < 0 || startIndex >= std::ssize(*value)) {
        Debugger::LogWarning("ToUInt32 startIndex is bigger than value length");
    } else if (const auto word = StructOperateHelper::ByteToStruct<uint32_t>(value->substr(startIndex))) {
        return *word;
    } else {
        Debugger::LogWarning("ToUInt32 tartIndex is bigger than 4");
    }
    return 0;
}

}  // namespace vyr
