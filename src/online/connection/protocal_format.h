#pragma once

#include <string_view>

struct lua_State;

namespace vyr {

/// `Protocal`'s operations on format strings, which work on the Lua stack. A format has a letter for each field:
///
///     c C   8-bit integer, signed and unsigned      f    float
///     h H   16-bit                                  d    double
///     i I   32-bit                                  s16  text in a field of 16 bytes, or any other number
///     l L   64-bit                                  F    a file: its 32-bit length, then its bytes
///
/// Any other letter ends the walk, as does an "s" without a width, which is logged.
struct ProtocalFormat {
    /// Takes the type, of which a negative one wraps, and gives 0.
    static int WriteBegin(lua_State* L);

    // Both take the format and the values, and stop when either runs out. They give the index into the format at
    // which they stopped, or 0 after an "s" without a width.

    /// Truncates numbers and clamps them, to 32 bits for the narrower kinds. A missing file has the length 0.
    static int WriteFMT(lua_State* L);
    /// Rounds numbers, halves to even. One that does not fit is reported and left out. A missing file is an error.
    static int WriteFmt(lua_State* L);

    /// Gives a value for each field. A text ends before its first zero.
    static int ReadFMT(lua_State* L);
    /// Gives an array and the number of letters, or no array after an "s" without a width. A text keeps its zeros.
    static int ReadFmt(lua_State* L);

    // The steps of `WriteFMT`.
    static void WriteNumber(char letter, double value);
    static void WriteFile(std::string_view name);
};

}  // namespace vyr
