/*
 * Converts between UTF-8, UTF-16 and UTF-32, measures and cuts text without splitting a character,
 * and offers small helpers for ASCII case, trimming, splitting and joining. Reading UTF-8 rests on
 * `PopCharacter`, which takes one character off the front of a view and turns a malformed byte
 * into U+FFFD. Writing it goes through `AppendCharacter`, which replaces values that are no
 * characters. The functions share no state; those that return a view point into the caller's text,
 * which must outlive it.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace vyr {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

size_t Utf16Units(char32_t character) {
    // Characters above U+FFFF take a surrogate pair in UTF-16.
    return character > 0xFFFF ? 2 : 1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendCharacter(std::string& out, char32_t character) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form. The unchecked append does not test
    // for them, so it has to happen here.
    const bool valid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    utf8::unchecked::append(valid ? character : kReplacement, std::back_inserter(out));
}

}  // namespace

char32_t PopCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    // The lead byte alone decides the length. A stray continuation byte (0x80 to 0xBF) also gets 2
    // here and then fails the validity check. `substr` stops at the end of the text, so a sequence
    // that is cut off comes out short and fails too.
    const std::string_view sequence = text.substr(0, lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4);
    const bool valid = utf8::is_valid(sequence.begin(), sequence.end());
    // After a bad sequence a single byte is skipped, so that a good character right behind it
    // survives. E2 82 41 gives U+FFFD, U+FFFD and "A".
    text.remove_prefix(valid ? sequence.size() : 1);
    return valid ? utf8::unchecked::peek_next(sequence.begin()) : kReplacement;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    while (!text.empty()) units += Utf16Units(PopCharacter(text));
    return units;
}

std::string_view Utf16Prefix(std::string_view text, size_t units) {
    size_t used = 0;
    for (std::string_view rest = text; !rest.empty();) {
        // The offset of the character that is about to be read, which is where to cut if it does
        // not fit. With a limit of 2, "a" followed by U+1F600 uses 1 and then 3 units, so the
        // result is "a".
        const size_t start = text.size() - rest.size();
        used += Utf16Units(PopCharacter(rest));
        if (used > units) return text.substr(0, start);
    }
    return text;
}

std::string_view Utf8Prefix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Only a character that starts within the last three bytes can cross the limit.
    for (size_t start = bytes - std::min<size_t>(bytes, 3); start < bytes; ++start) {
        std::string_view rest = text.substr(start);
        PopCharacter(rest);
        // `text.size() - rest.size()` is where the character ends. For "a€" (61 E2 82 AC) and a
        // limit of 3, the character at offset 1 ends at 4, so "a" is returned. A start in the
        // middle of a character pops one byte as malformed and cannot pass the limit.
        if (text.size() - rest.size() > bytes) return text.substr(0, start);
    }
    return text.substr(0, bytes);
}

std::u16string ToUtf16(std::string_view text) {
    // The unchecked conversion trusts its input and could run past the end of a truncated
    // sequence, so the text is repaired first.
    const std::string valid = ValidUtf8(text);
    std::u16string result;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(result));
    return result;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    while (!text.empty()) result += PopCharacter(text);
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if ((character & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
            // Joins a pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. A surrogate without its partner skips this and becomes U+FFFD in
            // `AppendCharacter`.
            character = 0x10000 + ((character & 0x3FF) << 10) + (text[++i] & 0x3FF);
        }
        AppendCharacter(result, character);
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text) AppendCharacter(result, character);
    return result;
}

std::string ValidUtf8(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end())) return std::string(text);
    // The repaired text can be longer than the input, since one bad byte becomes the three bytes
    // of U+FFFD.
    return ToUtf8(ToUtf32(text));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = Lower(c);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = Upper(c);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    const auto is_blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at offset 0 forever, so the loop must not start. What was
    // inserted is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t found; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    result += text;
    return result;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t found; (found = text.find(separator)) != std::string_view::npos; text.remove_prefix(found + 1)) {
        pieces.emplace_back(text.substr(0, found));
    }
    // The rest after the last separator, which may be empty: "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses and not contents, so an empty or repeated first piece still gets its
        // separator.
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

}  // namespace vyr
