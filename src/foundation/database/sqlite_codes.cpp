/*
 * Turns a SQLite result code into the text that the log shows, using the code as an index into a
 * table of names.
 */
#include "foundation/database/sqlite_codes.h"

#include <iterator>

namespace vyr::SQLite3 {

std::string ToText(Result result) {
    // A name's position is its code, so the order must match `Result` exactly: `Busy` is 5 and
    // picks the sixth entry. A name added or left out in the middle would shift those after it.
    static constexpr const char* kNames[] = {"OK",
                                             "Error",
                                             "Internal",
                                             "Perm",
                                             "Abort",
                                             "Busy",
                                             "Locked",
                                             "NoMem",
                                             "ReadOnly",
                                             "Interrupt",
                                             "IOError",
                                             "Corrupt",
                                             "NotFound",
                                             "Full",
                                             "CannotOpen",
                                             "LockErr",
                                             "Empty",
                                             "SchemaChngd",
                                             "TooBig",
                                             "Constraint",
                                             "Mismatch",
                                             "Misuse",
                                             "NotImplementedLFS",
                                             "AccessDenied",
                                             "Format",
                                             "Range",
                                             "NonDBFile",
                                             "Notice",
                                             "Warning"};
    // 100 and 101 lie far beyond the table, whose last index is 28, so these two are matched on
    // their own.
    if (result == Result::Row) return "Row";
    if (result == Result::Done) return "Done";
    const int code = static_cast<int>(result);
    // Both bounds are needed, since a cast can put any integer into the enum. An extended code
    // such as 266 is past the end and comes out as "266".
    return code >= 0 && code < std::ssize(kNames) ? kNames[code] : std::to_string(code);
}

}  // namespace vyr::SQLite3
