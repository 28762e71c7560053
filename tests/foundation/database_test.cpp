/*
 * Drives the shared SQLite wrapper against real files: opening and creating, queries with bound
 * values, repair of damaged files, writes from several threads and a process killed in mid-write.
 * The wrapper is a singleton, so state passes from test to test unless it is closed, which the
 * fixture does at the end. Opening is meant to be repeated: a second open of a usable file keeps
 * its rows, while one that cannot serve is replaced by an empty database with one log entry.
 */
#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "foundation/database/sql_tools.h"
#include "support/foundation_fixture.h"

namespace vyr {
namespace {

using namespace testing;

constexpr std::string_view kFile = "pack/rawpack/update_res.wzdb";
constexpr std::string_view kRecord = "INSERT OR REPLACE INTO update_file_info(path, version, md5) VALUES(?, ?, ?)";

class Database : public Test, public FoundationFixture {
protected:
    // The next test finds the database closed, as a process does at its start.
    ~Database() override { db.CloseDB(); }

    int Count(std::string_view table) {
        // A table name cannot be a bound parameter, so it is formatted into the text. `value()`
        // throws if the query failed, so a failure cannot pass for a count.
        return *db.ExecuteQuery(Format("SELECT count(*) AS n FROM {0}", table)).value()[0].Find<int32_t>("n");
    }

    SQLTools& db = SQLTools::Instance();
};

TEST_F(Database, KeepsRowsAcrossOpensUntilItIsReset) {
    EXPECT_FALSE(db.ExecuteQuery("SELECT 1"));
    db.OpenOrCreateDB(kFile);
    // The quote and the dashes would break the statement if they were spliced into it; bound as a
    // value, they are plain text. The second write has the same path and replaces the row, and its
    // empty `string_view` is stored as empty text, not as NULL.
    db.ExecuteQuery(kRecord, {"it's; --", 1, "old"});
    db.ExecuteQuery(kRecord, {"it's; --", 2, std::string_view()});
    db.OpenOrCreateDB(kFile);

    const DataTable table = db.ExecuteQuery("SELECT * FROM update_file_info WHERE path = ?", {"it's; --"}).value();
    ASSERT_THAT(table.Rows(), SizeIs(1));
    EXPECT_THAT(table.Columns(), ElementsAre("path", "md5", "version"));
    EXPECT_EQ(table[0]["version"], DataValue(2));
    EXPECT_EQ(table[0]["md5"], DataValue(""));

    EXPECT_EQ(db.ExecuteQueryNoResult("DROP TABLE client_info"), SQLite3::Result::OK);
    // One table has just been dropped and the other still holds a row. Afterwards both must exist
    // and be empty.
    db.RetDBTable();
    EXPECT_EQ(Count("update_file_info") + Count("client_info"), 0);
    db.CloseDB();
    EXPECT_EQ(db.ExecuteQueryNoResult("SELECT 1"), SQLite3::Result::Misuse);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(Database, ValuesHaveTheTypesOfTheirColumns) {
    db.OpenOrCreateDB(kFile);
    // Integers are narrowed to 32 bits: 2^32 + 5 reads back as 5.
    DataTable table =
        db.ExecuteQuery("SELECT ? AS i, ? AS f, ? AS n, x'00ff' AS b", {(int64_t{1} << 32) + 5, 0.5, nullptr}).value();
    EXPECT_EQ(table[0]["i"], DataValue(5));
    EXPECT_EQ(table[0]["f"], DataValue(0.5));
    EXPECT_EQ(table[0]["b"], DataValue(Blob{{'\0', '\xFF'}}));
    EXPECT_EQ(table[0]["n"], DataValue());
    // An unknown column reads as an empty value, but a row out of range, or a new row with one
    // value for four columns, throws.
    EXPECT_EQ(table[0]["unknown"], DataValue());
    EXPECT_THROW(table[1], Error);
    EXPECT_THROW(table.AddRow({1}), Error);
}

TEST_F(Database, FailuresAreLoggedAndKeepTheRowsSoFar) {
    db.OpenOrCreateDB(kFile);
    EXPECT_FALSE(db.ExecuteQuery(""));
    // A text with nothing but a comment yields no result and no warning, which is why the list
    // below has three entries for four failures.
    EXPECT_FALSE(db.ExecuteQuery(" -- only a comment"));
    // `abs` of INT64_MIN overflows on the second row. The first row was already fetched and is
    // still returned.
    EXPECT_THAT(db.ExecuteQuery("SELECT abs(column1) FROM (VALUES(1), (?))", {INT64_MIN}).value().Rows(), SizeIs(1));

    EXPECT_TRUE(db.ExecuteQuery(kRecord, {"a", 1, "x"}));
    db.ExecuteQuery("DROP TABLE update_file_info");
    EXPECT_FALSE(db.ExecuteQuery(kRecord, {"a", 1, "x"}));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("SqliteTool query  is nil", "integer overflow", HasSubstr("no such table")));
}

TEST_F(Database, OpeningMendsMissingTablesAndGivesUpOnWhatCannotBeOpened) {
    // SQLite takes a file of zero bytes for an empty database, so opening it has to add the
    // tables.
    writable.Write(kFile, "");
    db.OpenOrCreateDB(kFile);
    EXPECT_EQ(Count("client_info"), 0);

    // "pack" is a folder by now, as the usual file lies below it. The message is expected three
    // times for this one call.
    db.OpenOrCreateDB("pack");
    EXPECT_FALSE(db.ExecuteQuery("SELECT 1"));
    EXPECT_EQ(log.Count("Could not open or create database file: pack (CannotOpen)\terror["), 3);
    // Here a parent of the path is a file, so creating the directory fails before the database is
    // tried.
    db.OpenOrCreateDB(Format("{0}/below", kFile));
    EXPECT_TRUE(log.Contains("[KeyPath] OpenOrCreateDB create directory error\tWritablePath["));
}

TEST_F(Database, AFileThatCannotServeIsMadeAnewOnceAndThenKeepsItsRows) {
    db.OpenOrCreateDB(kFile);
    for (int file = 0; file < 300; ++file) {
        db.ExecuteQuery(kRecord, {Format("/data/{0}.txt", file), 8, Util::MD5Buffer(std::to_string(file))});
    }
    db.CloseDB();
    // The bytes are taken after `CloseDB`, when the file is complete on disk. The 300 rows spread
    // over several pages, which gives the damage below something to hit.
    const Bytes whole = *writable.Read(kFile);
    std::string garbage(20000, 0);
    // A fixed pattern keeps the damage the same in each run; byte 1, for example, is 7919 % 251 =
    // 138.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);

    // Each entry writes the file while the database is closed. The overwritten page covers bytes
    // 8192 to 12287 and leaves the header intact, and the last entry is a valid database whose
    // `client_info` has the wrong columns, so a check of the header alone would catch neither.
    const std::pair<std::string, std::function<void()>> damages[] = {
        {"garbage", [&] { writable.Write(kFile, garbage); }},
        {"cut short", [&] { writable.Write(kFile, whole.substr(0, whole.size() / 2)); }},
        {"a page overwritten",
         [&] { writable.Write(kFile, whole.substr(0, 8192) + garbage.substr(0, 4096) + whole.substr(8192 + 4096)); }},
        {"tables of another shape",
         [&] {
             writable.Write(kFile, whole);
             db.OpenOrCreateDB(kFile);
             db.ExecuteQueryNoResult("DROP TABLE client_info;CREATE TABLE client_info(info_type, other)");
             db.CloseDB();
         }},
    };
    for (const auto& [damage, make] : damages) {
        make();
        log.Clear();
        db.OpenOrCreateDB(kFile);
        EXPECT_EQ(log.Count("cannot be used"), 1) << damage << log.Text();
        EXPECT_EQ(Count("update_file_info"), 0) << damage;
        EXPECT_TRUE(db.ExecuteQuery(kRecord, {"a", 9, "x"})) << damage;
        // The new file must be accepted on the second open: the row stays, and the count of
        // complaints is still one.
        db.OpenOrCreateDB(kFile);
        EXPECT_EQ(Count("update_file_info"), 1) << damage;
        EXPECT_EQ(log.Count("cannot be used"), 1) << damage;
        db.CloseDB();
    }
}

TEST_F(Database, ThreadsWriteWhileItIsReopened) {
    db.OpenOrCreateDB(kFile);
    {
        // The threads join when this block ends, so the count below sees finished work. Paths
        // carry the writer's number, which keeps 3 * 200 = 600 rows from replacing one another.
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < 3; ++writer) {
            writers.emplace_back([this, writer] {
                for (int file = 0; file < 200; ++file)
                    db.ExecuteQuery(kRecord, {Format("{0}/{1}", writer, file), file, "x"});
            });
        }
        for (int i = 0; i < 5; ++i) db.OpenOrCreateDB(kFile);
    }
    EXPECT_EQ(Count("update_file_info"), 600);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(Database, AKillLosesNoFinishedWrite) {
    // The first kill lands in the creation of the file, the others among the writes.
    for (const int awaited : {0, 1, 300, 1500}) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        // The database is closed at this point in each round, and the child opens it for itself,
        // because an SQLite connection must not be carried across a fork.
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // One byte goes out before each insert, so tick n + 1 proves that n inserts have
            // returned. With `awaited` at 0, the kill follows the first tick, just as the child
            // starts to open the file.
            for (int file = 0; write(progress[1], "", 1) == 1; ++file) {
                if (file == 0) db.OpenOrCreateDB(kFile);
                db.ExecuteQuery(kRecord, {std::to_string(file), file, "x"});
            }
            // `_exit` keeps the child from running the test framework's remaining code and exit
            // handlers.
            _exit(1);
        }
        // With the parent's write end closed, `read` returns 0 if the child dies early, instead of
        // blocking for good.
        close(progress[1]);
        char tick;
        for (int begun = 0; begun <= awaited; ++begun) ASSERT_EQ(read(progress[0], &tick, 1), 1);
        kill(writer, SIGKILL);
        // The child must be gone before the file is opened again, so that none of its locks or
        // writes can interfere.
        waitpid(writer, nullptr, 0);
        close(progress[0]);

        db.OpenOrCreateDB(kFile);
        EXPECT_EQ(db.ExecuteQuery("PRAGMA integrity_check").value()[0]["integrity_check"], DataValue("ok"));
        // More inserts may finish between the last tick read and the kill, so this is a lower
        // bound.
        EXPECT_GE(Count("update_file_info"), awaited);
        // The next round counts its own rows, so these are cleared first.
        db.RetDBTable();
        db.CloseDB();
    }
}

}  // namespace
}  // namespace vyr
