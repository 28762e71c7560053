#pragma once

#include <string>

/// SQLite's codes, under the names that the log uses.
namespace vyr::SQLite3 {

// clang-format off
enum class Result {
    OK, Error, Internal, Perm, Abort, Busy, Locked, NoMem, ReadOnly, Interrupt, IOError, Corrupt, NotFound, Full,
    CannotOpen, LockErr, Empty, SchemaChngd, TooBig, Constraint, Mismatch, Misuse, NotImplementedLFS, AccessDenied,
    Format, Range, NonDBFile, Notice, Warning, Row = 100, Done = 101,
};
// clang-format on

enum class ColType { Integer = 1, Float, Text, Blob, Null };

enum SQLiteOpenFlags {
    ReadOnly = 0x1,
    ReadWrite = 0x2,
    Create = 0x4,
    NoMutex = 0x8000,
    FullMutex = 0x10000,
    SharedCache = 0x20000,
    PrivateCache = 0x40000,
};

/// The member's name, or else the number.
std::string ToText(Result result);

}  // namespace vyr::SQLite3
