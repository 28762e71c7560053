#include "platform/base/text.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/math.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

TEST(Format, WritesEachKindAndStyle) {
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}{0}{1}", "a", 'b'), "bab"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0} {1}", INT64_MIN, UINT64_MAX), "-9223372036854775808 18446744073709551615"},
        {Format("{0} {1} {2} {3}", 0.1f, 1.0f / 3, 100.0f, -0.0f), "0.1 0.3333333 100 0"},
        {Format("{0} {1}", 12345678.0f, 0.1 + 0.2), "1.234568E+07 0.3"},
        {Format("{0:F2} {1}", NAN, -INFINITY), "NaN -Infinity"},
        {Format("[{0,4}][{0, 4}][{0,-4}][{0,1}]", 12), "[  12][  12][12  ][12]"},
        {Format("[{0,3}]", "中文"), "[ 中文]"},
        {Format("{0:N2} {1:N2} {2,8:N0}", 1234567.891, -999.999, 1000), "1,234,567.89 -1,000.00    1,000"},
        {Format("{0:P0} {1:P0} {2:P0}", 0, 0.455f, 1.0f), "0% 46% 100%"},
        {Format("{0:D} {0:D4} {1:X} {2:x4}", -7, -1, 171), "-7 -0007 FFFFFFFF 00ab"},
        {Format("{0:f0} {1:f2} {2:f2} {3:f2} {4:f2}", 2.5, 2.675f, -0.001, 0.005, 1e-9), "3 2.68 0.00 0.01 0.00"},
        {Format("{0:#0.000} {1:#0.000} {2:0.##} {3:00}", 0.5f, 12.3456f, 1.5, 7), "0.500 12.346 1.5 07"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("{0} {{ }"), "{0} {{ }"},
        {Format("{0}", Vector3(1, 2.5f, 3)), "(1.0, 2.5, 3.0)"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, RejectsBadPatterns) {
    for (const char* pattern :
         {"{1}", "{", "}", "a{0", "{}", "{x}", "{-1}", "{0,}", "{0;1}", "{0,99999999}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1), Error) << pattern;
    }
}

TEST(Text, CountsAndCutsBetweenCharacters) {
    const std::string text = "a中\U0001F600z";
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(Utf16Prefix(text, 3), "a中");
    EXPECT_EQ(Utf16Prefix(text, 4), "a中\U0001F600");
    EXPECT_EQ(Utf8Prefix(text, 3), "a");
    EXPECT_EQ(Utf8Prefix(text, 4), "a中");
    EXPECT_EQ(Utf8Prefix(text, 7), "a中");
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    EXPECT_EQ(ToUtf8(ToUtf32(text)), text);
}

TEST(Text, EachMalformedByteIsOneReplacement) {
    EXPECT_EQ(ValidUtf8("a\xE4\xB8z\xFF"), "a\uFFFD\uFFFDz\uFFFD");
    EXPECT_EQ(Utf16Length("\xC0\x80\xED\xA0\x80\xF0"), 6u);
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'a', 0xDC00}), "\uFFFDa\uFFFD");
}

TEST(Text, SplitsJoinsAndReplaces) {
    EXPECT_THAT(Split(",a,", ','), testing::ElementsAre("", "a", ""));
    EXPECT_EQ(Join(Split(",a,", ','), "--"), "--a--");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Trim("\t a b\r\n"), "a b");
    EXPECT_TRUE(EqualsIgnoreCase("Az中", "aZ中"));
}

TEST(Number, ParsesStrictly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    for (const char* text : {"", "+", "+-1", "1 2", "1.0", "0x10", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e39", "1f"}) EXPECT_FALSE(ParseFloat(text)) << text;
}

TEST(Number, ConvertsSafely) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    EXPECT_EQ(ToInt<int64_t>(-1e30), INT64_MIN);
    EXPECT_FALSE(RoundChecked(2147483647.5));
}

TEST(Json, KeepsOrderAndSurvivesHostileText) {
    EXPECT_EQ(WriteJson(ParseJson("\xEF\xBB\xBF{\"b\": 1, \"a\": [2]}")), R"({"b":1,"a":[2]})");
    EXPECT_EQ(WriteJson("\xFF"), "\"\uFFFD\"");
    EXPECT_THROW(ParseJson("{\"a\":"), Error);
    EXPECT_THROW(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')), Error);
    EXPECT_NO_THROW(ParseJson("\"\\\"" + std::string(1000, '[') + "\""));
}

}  // namespace
}  // namespace vyr
