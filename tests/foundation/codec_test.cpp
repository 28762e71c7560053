/*
 * Pins down the byte-level helpers of the foundation: the table cipher and its hashes, deflate,
 * the binary reader, plain records, JSON, digests, scrambling and AES. Most tests compare with
 * fixed results and then move to the edges, where input is short, too long, damaged or empty. The
 * helpers answer bad input in different ways, by an `Error`, an empty optional, -1, or a zero with
 * a warning, and callers depend on which one they get.
 */
#include <random>
#include <sstream>

#include <gmock/gmock.h>

#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "foundation/codec/json_helper.h"
#include "foundation/codec/struct_operate_helper.h"
#include "foundation/codec/v_read_stream.h"
#include "support/foundation_fixture.h"

namespace vyr {
namespace {

using namespace testing;
using namespace std::string_literals;

TEST(Cipher, MatchesKnownVectorsAndLeavesTheTail) {
    EXPECT_EQ(DataEncrypt::mCryptTable.front(), 0x55C636E2u);
    EXPECT_EQ(DataEncrypt::mCryptTable.back(), 0x7303286Cu);

    // The span starts one byte in and is ten bytes long. Two whole 32-bit words, "01234567", are
    // enciphered, while the "-" before the span and the tail "89", too short for a word, stay as
    // they were.
    Bytes buffer = "-0123456789";
    const std::span unaligned = std::span(buffer).subspan(1);
    DataEncrypt::EncryptDataBlock(unaligned, 0, 0x12345678);
    EXPECT_EQ(buffer,
              "-\x22\xf1\x26\x18\x97\x8a\x14\x85"
              "89");
    DataEncrypt::DecryptHashTableData(unaligned, 0x12345678);
    EXPECT_EQ(buffer, "-0123456789");
}

TEST(Cipher, HashesWithoutFoldingCaseAndWithinTheTable) {
    EXPECT_EQ(DataEncrypt::HashString(0, "a/b.lua"), 0xC142828Fu);
    EXPECT_EQ(DataEncrypt::HashString(1, "a/b.lua"), 0x965D3F9Eu);
    EXPECT_EQ(DataEncrypt::HashString(2, "a/b.lua"), 0x5CE46B21u);
    EXPECT_NE(DataEncrypt::HashString(0, "A/b.lua"), 0xC142828Fu);
    // With the table index formed as type * 256 + character, type 2 and U+02FF give 512 + 767 =
    // 1279, the last of 1280 entries, and U+0300 goes one past it.
    EXPECT_NO_THROW(DataEncrypt::HashString(2, "\u02FF"));
    EXPECT_THROW(DataEncrypt::HashString(2, "\u0300"), Error);
    // In 32 bits, (1 << 24) * 256 wraps round to 0. The type must be refused even though the
    // wrapped index would look valid.
    EXPECT_THROW(DataEncrypt::HashString(1u << 24, "a"), Error);
}

TEST(Cipher, AWordThatIsNotThereReadsAsZeroWithAWarning) {
    const FoundationFixture game;
    // The low byte comes first, so 01 02 03 84 from index 2 reads as 0x84030201.
    EXPECT_EQ(DataEncrypt::ToUInt32("..\x01\x02\x03\x84", 2), 0x84030201u);
    EXPECT_EQ(DataEncrypt::ToUInt32(std::nullopt, 0), 0u);
    // Indices -1 and 6 lie outside the six bytes. Index 3 lies inside but leaves three bytes where
    // four are needed, which has a warning of its own.
    for (const int index : {-1, 6, 3}) EXPECT_EQ(DataEncrypt::ToUInt32("abcdef", index), 0u);
    const char* outside = "ToUInt32 startIndex is bigger than value length";
    EXPECT_THAT(game.log.Warnings(),
                ElementsAre("ToUInt32 value is null", outside, outside, "ToUInt32 tartIndex is bigger than 4"));
}

TEST(Deflate, InflatesPaddedAndShortStreamsButNoDamagedOrLongOnes) {
    const Bytes text = Bytes(300, 'a') + "tail";
    const Bytes packed = DataDeflate::Deflate(text);
    EXPECT_THAT(packed, StartsWith("\x78\x01"));
    // Bytes after the end of the stream are ignored, as with a padded block. When the caller
    // expects more than the stream holds, the next line shows the rest filled with zero bytes.
    EXPECT_EQ(DataDeflate::Inflate(packed + Bytes(9, '\0'), text.size()), text);
    EXPECT_EQ(DataDeflate::Inflate(packed, text.size() + 1), text + '\0');
    EXPECT_EQ(DataDeflate::Inflate(DataDeflate::Deflate(""), 0), "");

    // The last byte belongs to the checksum that closes a zlib stream, so the text itself inflates
    // correctly and the result is still refused.
    Bytes bad_checksum = packed;
    bad_checksum.back() ^= 1;
    EXPECT_FALSE(DataDeflate::Inflate(bad_checksum, text.size()));
    EXPECT_FALSE(DataDeflate::Inflate(packed.substr(0, packed.size() - 1), text.size()));
    EXPECT_FALSE(DataDeflate::Inflate(packed, text.size() - 1));
    // A size one too large was padded above, but two billion for a text of 304 bytes is refused.
    EXPECT_FALSE(DataDeflate::Inflate(packed, 2'000'000'000));
}

TEST(Deflate, StaysWithinItsBuffers) {
    // Random bytes do not compress, so 200 of them plus the stream's own framing cannot fit into
    // 200 bytes of output.
    Bytes noise(200, '\0');
    std::ranges::generate(noise, std::mt19937());
    Bytes out(400, '\0');
    EXPECT_EQ(DataDeflate::Deflate(out, 200, noise, 200), -1);
    // Limits are checked against the real buffers: 401 exceeds the 400 bytes of `out`, and 201
    // exceeds the 200 of `noise`.
    EXPECT_EQ(DataDeflate::Deflate(out, 401, noise, 200), -1);
    EXPECT_EQ(DataDeflate::Deflate(out, 400, noise, 201), -1);
    const int size = DataDeflate::Deflate(out, 400, noise, 100);
    // The stream holds 100 bytes, but 150 were asked for and 150 are reported, in line with the
    // zero filling above. `noise` serves as the output from here on.
    EXPECT_EQ(DataDeflate::Inflate(out, size, noise, 150), 150);
    EXPECT_EQ(DataDeflate::Inflate(out, size, noise, 201), -1);
    EXPECT_EQ(DataDeflate::Inflate(out, -1, noise, 200), -1);
}

/// What a read consumed, and what it stored.
template <class T>
std::pair<uint32_t, T> Next(VReadStream& reader, T value = {}) {
    const uint32_t consumed = reader.Read(value);
    return {consumed, value};
}

using NullableText = std::optional<std::string>;

TEST(BinaryReader, ReadsLittleEndianValuesAndZeroForWhatIsCutShort) {
    // The `s` suffix keeps the zero bytes, since a plain literal would end at the first one. In
    // order: 0x80000001 is -INT32_MAX, 0x3FC00000 is 1.5f, then come two small integers, a text of
    // length 3 whose non-ASCII byte reads as "?", a text of length 0 that reads as null, and three
    // bytes too few for a `uint32_t`.
    const Bytes data =
        "\x01\0\0\x80"
        "\0\0\xC0\x3F"
        "\x34\x12"
        "\xC8"
        "\x03\0\0\0A\xC8Z"
        "\0\0\0\0"
        "\1\2\3"s;
    VReadStream reader(data);
    EXPECT_THAT(Next<int32_t>(reader), Pair(4, -INT32_MAX));
    EXPECT_THAT(Next<float>(reader), Pair(4, 1.5f));
    EXPECT_THAT(Next<uint16_t>(reader), Pair(2, 0x1234));
    EXPECT_THAT(Next<uint8_t>(reader), Pair(1, 0xC8));
    EXPECT_THAT(Next<NullableText>(reader), Pair(7, "A?Z"));
    EXPECT_THAT(Next<NullableText>(reader, "old"), Pair(4, std::nullopt));
    // The starting value 9 proves that a cut-off read stores 0 instead of leaving the variable
    // alone. It still uses up the three bytes, so the next read consumes none.
    EXPECT_THAT(Next<uint32_t>(reader, 9), Pair(3, 0));
    EXPECT_THAT(Next<uint32_t>(reader, 9), Pair(0, 0));

    VReadStream no_stream;
    EXPECT_THAT(Next<NullableText>(no_stream), Pair(4, std::nullopt));
    EXPECT_EQ(VReadStream::bytesToInt(data, 0), -INT32_MAX);
    // The static helper throws where the reader would give 0: from index 1 just three bytes are
    // left.
    EXPECT_THROW(VReadStream::bytesToInt("abcd", 1), Error);
}

TEST(BinaryReader, TakesOnlyBytesThatExistAndFit) {
    // The literal is in two parts because "abc" are hex digits and would otherwise extend the last
    // escape.
    const Bytes overlong =
        "\xFF\xFF\xFF\x7F"
        "abc";
    VReadStream past_usable(overlong, 5);
    // The length claims 0x7FFFFFFF bytes, but the read stops at the three that exist: 4 + 3 = 7.
    // That is beyond the usable 5, and the space left is 0, not a wrapped 5 - 7.
    EXPECT_THAT(Next<std::string>(past_usable), Pair(7, "abc"));
    EXPECT_EQ(past_usable.GetSpace(), 0u);

    VReadStream negative(
        "\xFF\xFF\xFF\xFF"
        "abcdef",
        1000);
    // A length of -1 means null and uses up its own four bytes, nothing more.
    EXPECT_THAT(Next<NullableText>(negative), Pair(4, std::nullopt));
    char two[2];
    EXPECT_EQ(negative.Read(two, 100), 2u);
    // Ten bytes exist although 1000 were declared; 4 + 2 are read, so 4 remain.
    EXPECT_EQ(negative.GetSpace(), 4u);
    std::vector<Bytes> rows(2, "...");
    // Three rows of three are asked for, but there are two rows and four bytes. The second row
    // gets "f" and keeps its old dots.
    EXPECT_EQ(negative.Read(rows, 3, 3), 4u);
    EXPECT_THAT(rows, ElementsAre("cde", "f.."));

    VReadStream words("..\1\1\2\2\3\3\4\4", 7);
    words.Seek(2);
    // After the seek, five usable bytes hold two whole 16-bit values. The 2 counts elements here,
    // not bytes, and the other elements become zero.
    EXPECT_THAT((Next<std::array<uint16_t, 4>>(words)), Pair(2, ElementsAre(0x101, 0x202, 0, 0)));
    words.Seek(UINT32_MAX);
    EXPECT_EQ(words.GetSpace(), 0u);
}

struct Header {
    uint32_t magic = 0;
    uint32_t size = 0;
};

TEST(Records, ComeFromTheLeadingBytes) {
    const Bytes bytes = StructOperateHelper::StructToBytes(Header{0x64636261, 2});
    // The record takes eight bytes, low byte first. Longer input is cut to that, and seven bytes
    // give no record.
    EXPECT_EQ(bytes, "abcd\2\0\0\0"s);
    EXPECT_EQ(StructOperateHelper::ByteToStruct<Header>(bytes + "more")->size, 2u);
    EXPECT_FALSE(StructOperateHelper::ByteToStruct<Header>(bytes.substr(1)));
}

TEST(JsonHelpers, MapTypesAndReportMisfitsAsErrors) {
    using Sizes = std::map<std::string, std::vector<int>>;
    const Sizes sizes = {{"a", {1, 2}}};
    std::istringstream text(JsonHelper::ToJson(sizes));
    EXPECT_THAT(text.str(), HasSubstr("\n    \"a\""));
    EXPECT_EQ(JsonHelper::ToObject<Sizes>(text), sizes);
    EXPECT_THROW(JsonHelper::ToObject<Sizes>(R"({"a": "text"})"), Error);
    // A key whose value is null still counts as present. An array has no keys, even if it holds
    // the text "a" or an object with that key.
    EXPECT_TRUE(JsonHelper::JsonDataContainsKey(JsonHelper::ToObject(R"({"a": null})"), "a"));
    EXPECT_FALSE(JsonHelper::JsonDataContainsKey(JsonHelper::ToObject(R"([{"a": 1}, "a"])"), "a"));
}

TEST(Digests, AgreeForBuffersStreamsAndFiles) {
    const TempFolder folder;
    const Bytes million(1'000'000, 'a');
    const std::string digest = "7707d6ae4e027c70eea2a935c2296f21";
    std::istringstream stream("-" + million);
    // The digest starts at the stream's position, so the skipped "-" has no part in it.
    stream.ignore();
    EXPECT_EQ(Util::MD5Buffer(million), digest);
    EXPECT_EQ(Util::MD5Stream(stream), digest);
    EXPECT_EQ(Util::md5file(folder.Write("a", million)), digest);
    EXPECT_EQ(Util::md5file(folder.Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // A folder's own path fails with the same message as a missing file.
    for (const std::string& path : {folder.Path("missing"), folder.Path()}) {
        EXPECT_THAT([&] { Util::md5file(path); }, ThrowsMessage<Error>(StartsWith("md5file() fail, error:")));
    }
}

TEST(Scrambling, RepeatsTheLowBytesOfTheKeyWithinBounds) {
    // Over zero bytes the XOR shows the key itself: "a", then "-", the low byte 0x2D of U+4E2D,
    // repeated. An empty key is accepted as long as there is no data.
    EXPECT_EQ(Util::Decrypt(Bytes(5, '\0'), "a\u4E2D"), "a-a-a");
    EXPECT_EQ(Util::Decrypt("", ""), "");
    EXPECT_THROW(Util::Decrypt("data", ""), Error);

    Bytes data = "abc";
    // A negative count changes nothing, and even the empty key is not objected to.
    Util::packXor(data, -1, "");
    Util::packXor(data, 1, " ");
    EXPECT_EQ(data, "Abc");
    // Four bytes are asked for and three exist. The error comes after those three were changed, so
    // "Abc" has become "aBC"; a caller who catches it must not treat the data as untouched.
    EXPECT_THROW(Util::packXor(data, 4, " "), Error);
    EXPECT_EQ(data, "aBC");
}

TEST(Aes, MatchesTheStandardCipherAndRefusesBadText) {
    // The accented letters take two bytes each in UTF-8, which makes 25 bytes, so the text spans
    // two AES blocks of 16.
    const std::string clear = "héllo wörld, twice over";
    const std::string secret = "odQiz8eWfrVedNwONrwOQ4GyEVLsC0+C8bs09TCxMpE=";
    EXPECT_EQ(Util::AesEncrypt(clear, "key", "iv"), secret);
    EXPECT_EQ(Util::AesDecrypt(secret, "key", "iv"), clear);
    EXPECT_EQ(Util::AesDecrypt(*Util::AesEncrypt("x", "key", ""), "key", ""), "x");
    // An empty key or an empty secret gives no value, whereas an empty initialization vector
    // works.
    EXPECT_FALSE(Util::AesEncrypt(clear, "", "iv"));
    EXPECT_FALSE(Util::AesDecrypt("", "key", "iv"));
    EXPECT_THROW(Util::AesDecrypt(secret, "other", "iv"), Error);
    // "YWJj" is well-formed base64, but its three bytes do not fill a cipher block. A single blank
    // throws, unlike the empty text.
    for (const char* bad : {"not*base64!!", "abc", "====", "YWJj", " "}) {
        EXPECT_THROW(Util::AesDecrypt(bad, "key", "iv"), Error) << bad;
    }
}

}  // namespace
}  // namespace vyr
