/*
 * Times the logger and the update database against short versions in plain C stdio and SQLite.
 * InParallel spreads the lines or rows over threads on both sides, and the references guard their
 * one file or statement with a mutex. Folders, files and connections are opened before the timed
 * loop and closed after it.
 */
#include <cstdio>
#include <mutex>
#include <thread>

#include <sqlite3.h>

#include "comparison.h"
#include "foundation/database/sql_tools.h"
#include "support/foundation_fixture.h"

namespace vyr {
namespace {

/// Calls `work` with every number below `count`, shared out among the threads.
template <class Work>
void InParallel(int thread_count, int count, Work work) {
    // A jthread joins when it is destroyed, so the function returns only when all the work is
    // done. Starting and joining the threads is part of the measured time.
    std::vector<std::jthread> threads;
    for (int first = 0; first < thread_count; ++first) {
        // Copies `work` for each thread. What `work` itself holds by reference stays valid, as the
        // threads are joined before the caller goes on.
        threads.emplace_back([=] {
            // With 3 threads, thread 1 takes 1, 4, 7 and so on, so each number goes to exactly one
            // thread without a shared counter.
            for (int i = first; i < count; i += thread_count) work(i);
        });
    }
}

constexpr int kLines = 4000;
constexpr const char* kBundle = "assetbundle/android/scene/town.abnd";

template <int kThreads>
void LogLines(benchmark::State& state) {
    const GameFolders folders;
    YLog::OpenLog();
    for (auto _ : state) InParallel(kThreads, kLines, [](int i) { YLog::Log("loaded {0} in {1} frames", kBundle, i); });
    YLog::QuitGame();
}

/// Lines of the same length, though with a stamp that costs nothing.
template <int kThreads>
void PrintLines(benchmark::State& state) {
    const TempFolder folder;
    std::FILE* file = std::fopen(folder.Path("log").c_str(), "a");
    std::mutex mutex;
    const auto print = [&](int i) {
        // Held over formatting, writing and flushing, so the lines go out one at a time.
        const std::lock_guard lock(mutex);
        char line[256];
        // snprintf returns the length that the whole line needs, which is the right count for
        // fwrite only while the line fits the buffer. The longest here has 100 characters.
        const int size = std::snprintf(
            line, sizeof line, "[2031-05-04 18:22:07.415] [Engine] [Info] loaded %s in %d frames\n", kBundle, i);
        std::fwrite(line, 1, size, file);
        // Hands each line to the system at once instead of letting stdio gather several.
        std::fflush(file);
    };
    for (auto _ : state) InParallel(kThreads, kLines, print);
    std::fclose(file);
}

const bench::Comparison kOneThread("foundation/log from 1 thread", 1.5, LogLines<1>, PrintLines<1>);
const bench::Comparison kFourThreads("foundation/log from 4 threads", 1.5, LogLines<4>, PrintLines<4>);

constexpr int kFiles = 5000;
constexpr int kLookUps = 50'000;
constexpr int kWriters = 3;
// With the path as primary key, later iterations replace the rows of the first, and the table
// stays at 5,000.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO update_file_info(path, version, md5) VALUES(?, ?, ?)";
constexpr const char* kLookUp = "SELECT version FROM update_file_info WHERE path = ?";
constexpr const char* kMd5 = "7707d6ae4e027c70eea2a935c2296f21";

std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) paths.push_back(Format("assetbundle/android/model/{0}.abnd", i));
    return paths;
}

void UseSqlTools(benchmark::State& state) {
    const GameFolders folders;
    const std::vector<std::string> paths = Paths();
    SQLTools& db = SQLTools::Instance();
    db.OpenOrCreateDB("db");
    for (auto _ : state) {
        InParallel(kWriters, kFiles, [&](int i) { db.ExecuteQuery(kUpsert, {paths[i], i, kMd5}); });
        // Reads each of the 5,000 paths ten times. The writers have been joined by now, so the
        // rows are there.
        for (int i = 0; i < kLookUps; ++i) {
            benchmark::DoNotOptimize(*(*db.ExecuteQuery(kLookUp, {paths[i % kFiles]}))[0].Find<int32_t>("version"));
        }
    }
    db.CloseDB();
}

void UseBareSqlite(benchmark::State& state) {
    const TempFolder folder;
    const std::vector<std::string> paths = Paths();
    sqlite3* db = nullptr;
    sqlite3_open(folder.Path("db").c_str(), &db);
    // In WAL mode with NORMAL, SQLite does not sync at each commit. Without an explicit
    // transaction, each upsert is a commit of its own.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE update_file_info(path char(256),md5 char(32),version integer,PRIMARY KEY (path))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* look_up = nullptr;
    // Prepared once, so parsing the SQL stays out of the timed loop.
    sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, kLookUp, -1, &look_up, nullptr);

    std::mutex mutex;
    const auto record = [&](int i) {
        // A statement has a single set of bindings, so the lock must span binding, step and reset.
        const std::lock_guard lock(mutex);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so `paths` must stay
        // unchanged while it is bound.
        sqlite3_bind_text(upsert, 1, paths[i].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        sqlite3_bind_text(upsert, 3, kMd5, -1, SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    for (auto _ : state) {
        InParallel(kWriters, kFiles, record);
        for (int i = 0; i < kLookUps; ++i) {
            sqlite3_bind_text(look_up, 1, paths[i % kFiles].c_str(), -1, SQLITE_STATIC);
            sqlite3_step(look_up);
            // Read before the reset, which ends the access to the current row.
            benchmark::DoNotOptimize(sqlite3_column_int(look_up, 0));
            sqlite3_reset(look_up);
        }
    }
    // sqlite3_close refuses to close a connection that still has statements, so they go first.
    sqlite3_finalize(upsert);
    sqlite3_finalize(look_up);
    sqlite3_close(db);
}

const bench::Comparison kDatabase("foundation/update database", 1.3, UseSqlTools, UseBareSqlite);

}  // namespace
}  // namespace vyr
