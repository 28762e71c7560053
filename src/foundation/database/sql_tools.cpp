/*
 * Guards the single connection to the update database with one mutex and decides whether a file on
 * disk can be used. Opening closes the old connection, makes the folder and then tries the file.
 * Each successful open is followed by a check of the content, the creation of missing tables and a
 * test of their columns. A file that fails on the first try is deleted, and the next try creates
 * it. While there is no connection, queries return nothing.
 */
#include "foundation/database/sql_tools.h"

#include <cstdio>

#include "foundation/common/util.h"
#include "foundation/database/sql_connection.h"
#include "foundation/foundation_hooks.h"
#include "platform/base/error.h"
#include "platform/base/file.h"

namespace vyr {
namespace {

using SQLite3::Result;

constexpr int kOpenAttempts = 3;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS update_file_info(path char(256),md5 char(32),version integer,PRIMARY KEY (path));"
    "CREATE TABLE IF NOT EXISTS client_info(info_type char(256),info_value integer,PRIMARY KEY (info_type))";

/// Fails when a table lacks one of the columns that the schema gives it.
constexpr const char* kShapes =
    "SELECT path, md5, version FROM update_file_info LIMIT 0;SELECT info_type, info_value FROM client_info LIMIT 0";

/// With a write-ahead log no commit waits for the disk. A kill loses nothing, and a power cut at most the last few
/// rows, whose files are then fetched again.
constexpr const char* kJournal = "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL";

}  // namespace

SQLTools::SQLTools() = default;
SQLTools::~SQLTools() = default;

void SQLTools::OpenOrCreateDB(std::string_view name) {
    const std::lock_guard lock(mMutex);
    // Locks the mutex a second time on this thread, which is why the mutex has to be recursive.
    CloseDB();
    mName = name;
    const std::string path = Util::GetWritablePath(name);
    try {
        MakeFolders(path.substr(0, path.rfind('/')));
    } catch (const Error& failure) {
        YLog::Log("[KeyPath] OpenOrCreateDB create directory error\tWritablePath[{0}]\tdbPath[{1}]\terror[{2}]",
                  Util::GetWritablePath(""), path, failure.what());
        // The previous database is closed by now, so there is no connection until a later call
        // succeeds.
        return;
    }
    // Only the first try may delete the file, so one call rebuilds it at most once and still has
    // two tries left to create it.
    for (int attempt = 0; attempt < kOpenAttempts && !mConnection; ++attempt)
        TryOpen(path, /*may_rebuild=*/attempt == 0);
}

void SQLTools::TryOpen(const std::string& path, bool may_rebuild) {
    constexpr int kFlags = SQLite3::ReadWrite | SQLite3::Create | SQLite3::FullMutex | SQLite3::SharedCache;
    auto connection = std::make_unique<SqlConnection>();
    if (const Result result = connection->Open(path, kFlags); result != Result::OK) {
        YLog::LogError("Could not open or create database file: {0} ({1})\terror[{2}], reconnect it", mName, result,
                       connection->Message());
        return;
    }
    // Stored before the checks, since `Damage` and `CreateTables` work through the member.
    mConnection = std::move(connection);
    // Where this is refused, the default journal is slower but as safe.
    mConnection->Run(kJournal);
    const std::optional<std::string> damage = Damage();
    // On a later try the connection is kept even if damage was found, which ends the loop in
    // `OpenOrCreateDB`.
    if (!damage || !may_rebuild) return;

    YLog::LogWarning("[KeyPath] the update database {0} cannot be used ({1}), and is made anew", mName, *damage);
    // Closed before the files are removed, so that no open handle still refers to them. The empty
    // member makes the caller's loop go on.
    std::exchange(mConnection, nullptr)->Close();
    // The companions must go as well: SQLite could otherwise apply an old log or journal to the
    // new file.
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) std::remove((path + companion).c_str());
}

std::optional<std::string> SQLTools::Damage() {
    std::string verdict;
    const Result checked = mConnection->QuickCheck(verdict);
    if (checked == Result::NonDBFile || checked == Result::Corrupt) return mConnection->Message();
    if (checked == Result::OK && verdict != "ok") return verdict;
    // Another process may hold the file for a moment: that is no damage, and the tables are then made later.
    CreateTables();
    // Creation leaves an existing table alone whatever its columns. If update_file_info has only
    // path and md5, it stays so, and selecting version fails here with `Error`. A busy or locked
    // file gives another code and does not count as damage.
    if (mConnection->Run(kShapes) == Result::Error) return mConnection->Message();
    return std::nullopt;
}

void SQLTools::CreateTables() {
    if (mConnection->Run(kSchema) != Result::OK) {
        YLog::LogError("Create Table for database {0} error ({1})", mName, mConnection->Message());
    }
}

void SQLTools::CloseDB() {
    const std::lock_guard lock(mMutex);
    if (!mConnection) return;
    const Result result = std::exchange(mConnection, nullptr)->Close();
    if (result != Result::OK) YLog::LogWarning("close database file error: ({0})", result);
}

void SQLTools::RetDBTable() {
    // Called before this method takes the lock, so the hook does not run while this call holds up
    // other threads' queries.
    FoundationHooks::Get().stop_write_db();
    const std::lock_guard lock(mMutex);
    if (!mConnection) return;
    // Run one by one, because SQLite stops a script at its first error and the second table would
    // then stay.
    for (const char* drop : {"DROP TABLE IF EXISTS update_file_info;", "DROP TABLE IF EXISTS client_info;"}) {
        if (mConnection->Run(drop) != Result::OK) YLog::LogWarning(mConnection->Message());
    }
    CreateTables();
}

std::optional<DataTable> SQLTools::ExecuteQuery(std::string_view sql, std::initializer_list<SqlParameter> parameters) {
    const std::lock_guard lock(mMutex);
    // The table holds copies of the values, so it remains valid after the lock is released and the
    // database closed.
    return mConnection ? mConnection->Query(sql, parameters) : std::nullopt;
}

Result SQLTools::ExecuteQueryNoResult(const std::string& sql) {
    const std::lock_guard lock(mMutex);
    return mConnection ? mConnection->Run(sql) : Result::Misuse;
}

}  // namespace vyr
