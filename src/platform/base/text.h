#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

/// Binary data. Like a Lua string it may hold any byte.
using Bytes = std::string;

// Text is UTF-8. Where it is malformed, each bad byte counts as one U+FFFD; nothing here throws for it.

/// The length that scripts and peers see.
size_t Utf16Length(std::string_view text);
/// The longest prefix of at most `units` UTF-16 units that ends between characters.
std::string_view Utf16Prefix(std::string_view text, size_t units);
/// The longest prefix of at most `bytes` bytes that ends between characters.
std::string_view Utf8Prefix(std::string_view text, size_t bytes);
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
/// `text` with U+FFFD in place of its malformed bytes.
std::string ValidUtf8(std::string_view text);
/// Removes the first character from non-empty `text` and returns it.
char32_t PopCharacter(std::string_view& text);

// Letter case is that of ASCII.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool Contains(std::string_view text, std::string_view part);
std::string_view Trim(std::string_view text);
/// One pass from left to right. An empty `from` replaces nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

}  // namespace vyr
