#pragma once

#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

#include "foundation/common/singleton.h"
#include "foundation/database/data_table.h"
#include "foundation/database/sqlite_codes.h"

namespace vyr {

class SqlConnection;

/// The value of one "?" in a statement. It borrows its text.
using SqlParameter = std::variant<std::nullptr_t, int64_t, double, std::string_view>;

/// The update database, which survives a kill at any moment. Any thread may use it; failures are logged, not thrown.
///
///     update_file_info(path PRIMARY KEY, md5, version)
///     client_info(info_type PRIMARY KEY, info_value)
class SQLTools : public Singleton<SQLTools> {
public:
    SQLTools();
    ~SQLTools() override;

    /// Opens a file under the writable folder in place of the current one, creating whatever is missing. A file that is
    /// no database, is damaged or holds tables of another shape is made anew, once: none of its rows could be read
    /// or written, and an empty database is one that an update fills again.
    void OpenOrCreateDB(std::string_view name);
    void CloseDB();
    /// Leaves both tables present and empty.
    void RetDBTable();

    /// Runs one statement: `ExecuteQuery("SELECT md5 FROM update_file_info WHERE path = ?", {path})`.
    /// Nothing when the database is closed or the statement invalid; one that fails midway gives the rows so far.
    std::optional<DataTable> ExecuteQuery(std::string_view sql, std::initializer_list<SqlParameter> parameters = {});
    /// Runs any number of statements. `Misuse` when the database is closed.
    SQLite3::Result ExecuteQueryNoResult(const std::string& sql);

private:
    /// `may_rebuild`: a file that cannot serve is deleted, for the next try to make it anew.
    void TryOpen(const std::string& path, bool may_rebuild);
    void CreateTables();
    /// Why the open file cannot serve as this database, if it cannot.
    std::optional<std::string> Damage();

    std::recursive_mutex mMutex;
    std::unique_ptr<SqlConnection> mConnection;
    std::string mName;
};

}  // namespace vyr
