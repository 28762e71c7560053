/*
 * Writes and reads message fields as a format string directs. `Walk` goes through the letters and
 * hands each field to a visitor: the writers take values from the Lua stack and pass them to
 * `Protocal`, while the readers leave decoded fields on the stack or in a table. The format is Lua
 * argument 1, so a writer finds field k at argument k + 2. The buffer positions belong to
 * `Protocal` and move with each field, so an error halfway leaves the earlier fields written or
 * read.
 */
#include "online/connection/protocal_format.h"

#include <algorithm>

#include <lua.hpp>

#include "client/core/config/config_value.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"
#include "online/connection/protocal.h"
#include "platform/base/error.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

constexpr int kFirstValue = 2;
// Negative, so that it cannot be taken for an index, of which 0 is a valid one.
constexpr int kBadFormat = -1;
constexpr int kAllFields = std::numeric_limits<int>::max();

constexpr bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

/// Calls `visit` with a zero of the letter's type. False when the letter is no number's.
template <class Visit>
[[gnu::always_inline]] inline bool VisitNumber(char letter, const Visit& visit) {
    switch (letter) {
        case 'c': return visit(int8_t()), true;
        case 'C': return visit(uint8_t()), true;
        case 'h': return visit(int16_t()), true;
        case 'H': return visit(uint16_t()), true;
        case 'i': return visit(int32_t()), true;
        case 'I': return visit(uint32_t()), true;
        case 'l': return visit(int64_t()), true;
        case 'L': return visit(uint64_t()), true;
        case 'f': return visit(float()), true;
        case 'd': return visit(double()), true;
        default: return false;
    }
}

/// Takes `fields` through at most `limit` fields of the format: it gets `Number<T>(k)`, `Text(k, width)` or `File(k)`
/// for field k. Gives the index into the format at which the walk stopped, or `kBadFormat`.
template <class Fields>
int Walk(std::string_view format, int limit, const Fields& fields) {
    size_t at = 0;
    for (int k = 0; k < limit && at < format.size(); ++k) {
        const char letter = format[at];
        if (letter == 's') {
            // For "s16" at the start of a format, `digits` is 1 and the loop ends with `at` at 3
            // and the width 16. If `at` has not moved, there was no digit.
            const size_t digits = ++at;
            int32_t width = 0;
            for (; at < format.size() && IsDigit(format[at]); ++at) {
                // Stops growing at 131073, one more than a buffer holds. However many digits
                // follow, the product stays far below the `int32_t` limit, and the width remains
                // too large for a buffer instead of wrapping to a small one.
                width = std::min(width * 10 + (format[at] - '0'), Protocal::kBufferSize + 1);
            }
            if (at == digits) {
                YLog::Log("ERROR: pwrite_fmt param s has error format");
                return kBadFormat;
            }
            fields.Text(k, width);
            // Skips the increment below, as the digit loop already stands on the next letter.
            continue;
        }
        if (letter == 'F') {
            fields.File(k);
        } else if (!VisitNumber(letter, [&]<class T>(T) { fields.template Number<T>(k); })) {
            // Leaves `at` on the unknown letter, so "ci?h" stops at 2.
            break;
        }
        ++at;
    }
    return static_cast<int>(at);
}

[[noreturn]] void ThrowNoString(lua_State* L, int index) {
    throw Error("bad argument #{0} (string expected, got {1})", index, luaL_typename(L, index));
}

// Refuses numbers too, which `lua_tolstring` would convert in place on the stack. The view points
// into Lua's own string and holds only while Lua keeps that string, here as an argument on the
// stack.
inline std::string_view StringAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) ThrowNoString(L, index);
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

// The narrower integers go through `int32_t`, and the cast then keeps their low bits: 300 for a
// `uint8_t` becomes 44, not 255.
template <class T>
T Truncated(double value) {
    if constexpr (std::floating_point<T>) {
        return static_cast<T>(value);
    } else {
        return static_cast<T>(ToInt<std::conditional_t<sizeof(T) < sizeof(int32_t), int32_t, T>>(value));
    }
}

// A finite number that becomes infinite as a `float`, such as 1e39, gives no value; an infinity
// that was passed in is kept.
template <class T>
std::optional<T> Rounded(double value) {
    if constexpr (std::floating_point<T>) {
        const auto narrowed = static_cast<T>(value);
        return std::isinf(narrowed) && !std::isinf(value) ? std::nullopt : std::optional(narrowed);
    } else {
        return RoundChecked<T>(value);
    }
}

struct TruncatingWriter {
    template <class T>
    void Number(int k) const {
        // `lua_tonumber` raises no error: nil, or anything else that does not convert to a number,
        // is written as 0.
        Protocal::Write(Truncated<T>(lua_tonumber(L, kFirstValue + k)));
    }
    void Text(int k, int32_t width) const { Protocal::WriteString(StringAt(L, kFirstValue + k), width); }
    void File(int k) const { ProtocalFormat::WriteFile(StringAt(L, kFirstValue + k)); }

    lua_State* L;
};

// Hides `Number` and `File` of the base without virtual calls. That works because `Walk` is a
// template on the visitor's exact type; `Text` is shared.
struct CheckingWriter : TruncatingWriter {
    template <class T>
    void Number(int k) const {
        const double value = ConfigDouble(lua::Value(L, kFirstValue + k));
        if (const std::optional<T> field = Rounded<T>(value)) return Protocal::Write(*field);
        const std::string reason = Format("The value {0} does not fit its field of {1} bits", value, 8 * sizeof(T));
        YLog::LogError("WriteFmt OverflowException, index {0}, reason {1}", k, reason);
        StatHelper::AlertWindow("WriteFmt OverflowException", reason, true);
    }
    void File(int k) const {
        const std::string_view name = StringAt(L, kFirstValue + k);
        if (!Protocal::WriteFileHelp(name)) throw Error("Cannot read the file \"{0}\"", name);
    }
};

/// Leaves the values on the stack.
struct StackReader {
    template <class T>
    void Number(int) const {
        const T value = Protocal::Read<T>();
        if constexpr (std::same_as<T, int8_t>) Protocal::m_reader_SByte = value;
        if constexpr (std::same_as<T, uint8_t>) Protocal::m_reader_byte = value;
        if constexpr (std::same_as<T, int16_t>) Protocal::m_reader_Int16 = value;
        if constexpr (std::same_as<T, uint16_t>) Protocal::m_reader_UInt16 = value;
        // Integers reach Lua as `lua_Number`, by default a double, which is exact for whole
        // numbers up to 2^53.
        lua_pushnumber(L, static_cast<lua_Number>(value));
    }
    void Text(int, int32_t width) const {
        const std::string_view field = Protocal::ReadBytes(width);
        // A text that fills its field has no zero, so the search must be bounded by the width.
        lua_pushlstring(L, field.data(), strnlen(field.data(), field.size()));
    }
    void File(int) const { lua::Push(L, Protocal::ReadFileHelp()); }

    lua_State* L;
};

/// Stores the values in the table at the top of the stack.
struct ArrayReader {
    template <class T>
    void Number(int k) const {
        Store(k, static_cast<lua_Number>(Protocal::Read<T>()));
    }
    void Text(int k, int32_t width) const { Store(k, Protocal::ReadString(width)); }
    void File(int k) const { Store(k, Protocal::ReadFileHelp()); }

    void Store(int k, const auto& value) const {
        lua::Push(L, value);
        // The pushed value is on top, which puts the table at -2. The call pops the value, so the
        // table is on top again for the next field. Lua arrays start at 1, hence field 0 goes to
        // index 1.
        lua_rawseti(L, -2, k + 1);
    }

    lua_State* L;
};

template <class Writer>
int WriteFields(lua_State* L) {
    // The limit is the number of arguments after the format: "cih" with two values writes two
    // fields and gives 2. An explicit nil counts as a value.
    const int stopped_at = Walk(StringAt(L, 1), lua_gettop(L) - 1, Writer{L});
    lua_pushinteger(L, stopped_at == kBadFormat ? 0 : stopped_at);
    return 1;
}

}  // namespace

int ProtocalFormat::WriteBegin(lua_State* L) {
    // Goes through 64 bits because converting a negative double straight to an unsigned type is
    // undefined; this way -1 becomes 4294967295.
    Protocal::WriteBegin(static_cast<uint32_t>(ToInt<int64_t>(luaL_checknumber(L, 1))));
    lua_pushinteger(L, 0);
    return 1;
}

int ProtocalFormat::WriteFMT(lua_State* L) {
    return WriteFields<TruncatingWriter>(L);
}

int ProtocalFormat::WriteFmt(lua_State* L) {
    return WriteFields<CheckingWriter>(L);
}

int ProtocalFormat::ReadFMT(lua_State* L) {
    const std::string_view format = StringAt(L, 1);
    // Lua has made room for this many results already.
    if (format.size() > LUA_MINSTACK) luaL_checkstack(L, ToInt(std::ssize(format)), "too many fields");
    const int arguments = lua_gettop(L);
    Walk(format, kAllFields, StackReader{L});
    // Only the growth of the stack counts, so the fields read before a malformed "s" are still
    // returned.
    return lua_gettop(L) - arguments;
}

int ProtocalFormat::ReadFmt(lua_State* L) {
    const std::string_view format = StringAt(L, 1);
    // Digits belong to widths, which leaves one letter for each field: "is16h" gives 5 - 2 = 3.
    // The whole format is counted, including letters after one that ends the walk.
    const int letters = ToInt(std::ssize(format) - std::ranges::count_if(format, IsDigit));
    lua_createtable(L, letters, 0);
    // With 0 results Lua discards the partly filled table that is still on the stack.
    if (Walk(format, kAllFields, ArrayReader{L}) == kBadFormat) return 0;
    lua_pushinteger(L, letters);
    return 2;
}

void ProtocalFormat::WriteNumber(char letter, double value) {
    VisitNumber(letter, [value]<class T>(T) { Protocal::Write(Truncated<T>(value)); });
}

void ProtocalFormat::WriteFile(std::string_view name) {
    // A missing file still takes up its length field, which keeps the fields after it where a
    // reader expects them.
    if (!Protocal::WriteFileHelp(name)) Protocal::Write<int32_t>(0);
}

}  // namespace vyr
