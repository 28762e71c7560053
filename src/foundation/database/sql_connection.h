#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/database/sql_tools.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vyr {

/// One SQLite connection, with its prepared statements. Its owner lets one thread in at a time.
class SqlConnection {
public:
    ~SqlConnection() { Close(); }

    /// Even after a failure there is a message to read and a handle to close.
    SQLite3::Result Open(const std::string& path, int flags);
    SQLite3::Result Close();
    /// About the last failure.
    std::string Message() const;

    SQLite3::Result Run(const std::string& sql);
    /// Reads the whole file through, and puts "ok" or the first fault found into `verdict`.
    SQLite3::Result QuickCheck(std::string& verdict);
    /// Failures are logged as warnings.
    std::optional<DataTable> Query(std::string_view sql, std::span<const SqlParameter> parameters);

private:
    struct Statement {
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle;
        ColumnNames columns;
    };

    std::optional<Statement> Prepare(std::string_view sql);
    DataTable Execute(const Statement& statement, std::span<const SqlParameter> parameters);

    sqlite3* _dbHandle = nullptr;
    /// Those with parameters, which are the ones that come again. Emptied whenever the schema may change.
    std::map<std::string, Statement, std::less<>> mStatements;
};

}  // namespace vyr
