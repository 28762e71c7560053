/*
 * Expands patterns such as "{0,8:F2}" into text. `AppendFormatted` copies the literal parts and
 * hands each braced item to `AppendItem`, which reads the index, width and style and pads what
 * `AppendStyled` has appended. Numbers with a fixed style or a picture go through `Decimal`, which
 * rounds on decimal digits; the other values are written by `AppendPlain` or `AppendHex`. All of
 * them append straight to the output string.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/base/text.h"

namespace vyr {
namespace {

using Kind = FormatArg::Kind;

constexpr int kMaxWidth = 1'000'000;
// A larger precision is not an error: "F100" is then read as a picture, with "F1" as literal text
// and "00" as digits.
constexpr int kMaxPrecision = 99;

bool IsReal(const FormatArg& arg) {
    return arg.kind == Kind::Float || arg.kind == Kind::Double;
}

// These are digits that the type can hold reliably. More would show binary noise: 0.1 as a float
// would read 0.1000000015.
int SignificantDigits(const FormatArg& arg) {
    return arg.kind == Kind::Float ? 7 : 15;
}

/// A finite number as decimal digits, so that it is rounded as it reads: 2.675 to two places is 2.68.
class Decimal {
public:
    explicit Decimal(const FormatArg& arg) {
        if (IsReal(arg)) {
            // A double of 2.675 gives "2.67500000000000e+00", hence the digits 2675 and zeros with
            // the point after the first. Rounding to two places then sees a true 5 and gives 2.68.
            const std::string text = fmt::format("{:.{}e}", std::abs(arg.real), SignificantDigits(arg) - 1);
            const size_t exponent = text.find('e');
            mNegative = arg.real < 0;
            mDigits = text[0] + text.substr(2, exponent - 2);
            mPoint = *ParseInt(text.substr(exponent + 1)) + 1;
        } else {
            const auto bits = static_cast<uint64_t>(arg.integer);
            mNegative = arg.kind == Kind::Signed && arg.integer < 0;
            // The subtraction is done unsigned, so it also holds for the smallest 64-bit number,
            // whose negation has no signed form.
            mDigits = std::to_string(mNegative ? 0 - bits : bits);
            mPoint = static_cast<int>(mDigits.size());
        }
    }

    void MakePercent() { mPoint += 2; }

    /// Writes at least `whole` digits before the point and `min_places` to `max_places` after it.
    /// Halves round away from zero.
    void Append(std::string& out, int whole, int min_places, int max_places, bool grouped) {
        Round(max_places);
        // Only zeros are left when the number is 0 or was rounded to it; then no sign is written,
        // so -0.001 to two places reads "0.00".
        const size_t leading_zeros = mDigits.find_first_not_of('0');
        if (leading_zeros != std::string::npos) {
            if (mNegative) out += '-';
            // `whole` is a minimum, so no leading digit is cut: 12345 with "D3" keeps all five.
            whole = std::max(whole, mPoint - static_cast<int>(leading_zeros));
        }
        for (int place = whole; place > 0; --place) {
            out += Digit(mPoint - place);
            // `place` counts down to the point, so 1234567 gets its commas after places 7 and 4.
            // Place 1 gets none, since nothing whole follows it.
            if (grouped && place > 1 && place % 3 == 1) out += ',';
        }
        // Trailing zeros go until `min_places` is reached: 1.5 with one to two places reads "1.5",
        // and 2 with none required loses the point as well.
        int places = max_places;
        while (places > min_places && Digit(mPoint + places - 1) == '0') --places;
        if (places > 0) out += '.';
        for (int place = 0; place < places; ++place) out += Digit(mPoint + place);
    }

private:
    // Positions outside the stored digits read as zero. For 0.05 the point is at -1, so the tenths
    // come from index -1 and the hundredths from index 0.
    char Digit(int index) const { return index >= 0 && index < std::ssize(mDigits) ? mDigits[index] : '0'; }

    void Round(int places) {
        const int kept = mPoint + places;
        if (kept >= std::ssize(mDigits)) return;
        const bool up = Digit(kept) >= '5';
        mDigits.resize(std::max(kept, 0));
        if (!up) return;
        for (auto digit = mDigits.rbegin(); digit != mDigits.rend(); ++digit) {
            if (++*digit <= '9') return;
            *digit = '0';
        }
        // The carry ran through every kept digit: 9.99 to one place keeps "99", which turns to
        // "00" and then "100" with the point moved, so 10.0. With no digit kept, as for 0.6 to no
        // places, this supplies the 1.
        mDigits.insert(mDigits.begin(), '1');
        ++mPoint;
    }

    std::string mDigits;
    int mPoint = 0;  ///< How many of the digits stand before the point.
    bool mNegative = false;
};

template <class Int>
void AppendInteger(std::string& out, Int value) {
    // The longest 64-bit value takes 20 characters, sign included, so the conversion fits.
    char buffer[24];
    out.append(buffer, std::to_chars(std::begin(buffer), std::end(buffer), value).ptr - buffer);
}

void AppendPlain(std::string& out, const FormatArg& arg) {
    switch (arg.kind) {
        case Kind::Bool: out += arg.integer ? "True" : "False"; return;
        case Kind::Signed: return AppendInteger(out, arg.integer);
        case Kind::Unsigned: return AppendInteger(out, static_cast<uint64_t>(arg.integer));
        case Kind::Text: out += arg.text; return;
        case Kind::Custom: out += arg.describe(arg.custom); return;
        case Kind::Float:
        case Kind::Double: break;
    }
    if (std::isnan(arg.real)) {
        out += "NaN";
    } else if (std::isinf(arg.real)) {
        out += arg.real < 0 ? "-Infinity" : "Infinity";
    } else {
        // Adding zero turns -0 into 0.
        fmt::format_to(std::back_inserter(out), "{:.{}G}", arg.real + 0.0, SignificantDigits(arg));
    }
}

/// A picture such as "#,##0.0#": each "0" is a digit that is always written, each "#" one written when needed.
void AppendPicture(std::string& out, const FormatArg& arg, std::string_view picture) {
    const size_t first = picture.find_first_of("#0.");
    if (first == std::string_view::npos) throw Error("Unknown number style \"{0}\"", picture);
    const size_t end = picture.find_last_of("#0.") + 1;
    const std::string_view body = picture.substr(first, end - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    // The minimum covers a picture without a point, where starting one past the end would throw.
    const std::string_view places = body.substr(std::min(whole.size() + 1, body.size()));

    Decimal number(arg);
    if (Contains(picture, "%")) number.MakePercent();
    out += picture.substr(0, first);
    // For "#,##0.0#" this asks for at least one whole digit and one to two places, grouped, so
    // 1234.5 reads "1,234.5". Without a "0" after the point, `rfind` returns `npos`, and adding 1
    // makes it 0 required places.
    number.Append(out, static_cast<int>(std::ranges::count(whole, '0')), static_cast<int>(places.rfind('0') + 1),
                  static_cast<int>(places.size()), Contains(whole, ","));
    out += picture.substr(end);
}

void AppendHex(std::string& out, const FormatArg& arg, int digits, bool upper) {
    auto bits = static_cast<uint64_t>(arg.integer);
    // A negative number that fits in 32 bits is written in 32, so -1 gives eight digits of f and
    // not sixteen.
    if (arg.kind == Kind::Signed && arg.integer < 0 && arg.integer >= INT32_MIN) bits &= UINT32_MAX;
    const std::string text = fmt::format("{:0{}x}", bits, std::max(digits, 1));
    out += upper ? ToUpper(text) : text;
}

void AppendStyled(std::string& out, const FormatArg& arg, std::string_view style) {
    const bool is_integer = arg.kind == Kind::Signed || arg.kind == Kind::Unsigned;
    // Texts, truth values, custom values, NaN and the infinities ignore the style.
    if (style.empty() || !(is_integer || (IsReal(arg) && std::isfinite(arg.real)))) return AppendPlain(out, arg);

    const std::optional<int32_t> precision = ParseInt(style.substr(1));
    // A style is a letter with an optional precision; whatever else follows the first character,
    // as in "0.00", makes it a picture. "00" passes this test as precision 0 and reaches the
    // picture through the default case below.
    if (style.size() > 1 && (!precision || *precision < 0 || *precision > kMaxPrecision)) {
        return AppendPicture(out, arg, style);
    }
    const int places = precision.value_or(2);
    switch (style[0]) {
        case 'F':
        case 'f': return Decimal(arg).Append(out, 1, places, places, false);
        case 'N':
        case 'n': return Decimal(arg).Append(out, 1, places, places, true);
        case 'D':
        case 'd': return Decimal(arg).Append(out, std::max(precision.value_or(1), 1), 0, 0, false);
        case 'P':
        case 'p': {
            Decimal number(arg);
            number.MakePercent();
            number.Append(out, 1, places, places, true);
            out += '%';
            return;
        }
        case 'X':
        case 'x':
            if (!is_integer) throw Error("The style \"{0}\" needs a whole number", style);
            return AppendHex(out, arg, precision.value_or(1), style[0] == 'X');
        default: return AppendPicture(out, arg, style);
    }
}

/// `item` is what stands between the braces. False when it is malformed or names no argument.
bool AppendItem(std::string& out, std::string_view item, std::span<const FormatArg> args) {
    size_t index = 0;
    // Signs and spaces are not accepted before the index, and an empty item fails too.
    const auto [rest, failure] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (failure != std::errc() || index >= args.size()) return false;
    item.remove_prefix(rest - item.data());
    if (item.empty()) return AppendPlain(out, args[index]), true;

    // For "0,8:F2" the index has been cut off, leaving ",8" as the alignment and "F2" as the
    // style. 3.14159 then gives "3.14" with four spaces before it; a width of -8 would put them
    // after it.
    const size_t colon = std::min(item.find(':'), item.size());
    std::optional<int32_t> width = 0;
    if (const std::string_view alignment = Trim(item.substr(0, colon)); !alignment.empty()) {
        width = alignment[0] == ',' ? ParseInt(alignment.substr(1)) : std::nullopt;
    }
    if (!width || *width < -kMaxWidth || *width > kMaxWidth) return false;

    const size_t start = out.size();
    AppendStyled(out, args[index], item.substr(std::min(colon + 1, item.size())));
    // The width counts UTF-16 units, not bytes, so an accented letter of two bytes counts as one.
    const size_t length = Utf16Length(std::string_view(out).substr(start));
    const size_t wanted = std::abs(*width);
    if (length < wanted) out.insert(*width > 0 ? start : out.size(), wanted - length, ' ');
    return true;
}

}  // namespace

void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    // Without arguments the pattern is copied as it stands: braces are neither checked nor
    // unescaped, and "{{" stays double.
    if (args.empty()) {
        out += pattern;
        return;
    }
    for (std::string_view rest = pattern;;) {
        const size_t brace = std::ranges::find_if(rest, [](char c) { return c == '{' || c == '}'; }) - rest.begin();
        out += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.empty()) return;
        // A doubled brace is tested for before an item, so "{{0}}" gives "{0}" and not the
        // argument.
        if (rest.size() > 1 && rest[1] == rest[0]) {
            out += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        if (rest[0] == '}' || close == std::string_view::npos || !AppendItem(out, rest.substr(1, close - 1), args)) {
            // The pattern is passed as an argument, so its bad braces are not parsed again while
            // the error text is made. What came before the bad item is already in `out`.
            throw Error("Bad format text \"{0}\" for {1} argument(s)", pattern, args.size());
        }
        rest.remove_prefix(close + 1);
    }
}

}  // namespace vyr
