/*
 * Runs SQL on one SQLite handle and copies the result into typed values that do not depend on the
 * handle. A query is first looked up by its exact text among the kept statements. On a miss it is
 * prepared, executed and, if it came with parameters and there is room, kept. Execution ends by
 * resetting the statement and clearing its bindings, so a kept one is ready for its next use.
 */
#include "foundation/database/sql_connection.h"

#include <utility>

#include <sqlite3.h>

#include "foundation/log/ylog.h"

namespace vyr {
namespace {

using SQLite3::ColType;
using SQLite3::Result;

constexpr size_t kMaxKeptStatements = 32;

// `index` counts from 1, as SQLite does. SQLITE_STATIC means that SQLite keeps only the pointer,
// so the caller's text must live until the bindings are cleared at the end of `Execute`.
int Bind(sqlite3_stmt* statement, int index, const SqlParameter& parameter) {
    if (const auto* text = std::get_if<std::string_view>(&parameter)) {
        // A null pointer would be stored as NULL.
        return sqlite3_bind_text64(statement, index, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    if (const auto* integer = std::get_if<int64_t>(&parameter)) return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&parameter)) return sqlite3_bind_double(statement, index, *real);
    return sqlite3_bind_null(statement, index);
}

Bytes BytesOf(sqlite3_value* value) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    // An empty blob also comes back as a null pointer, and yields empty bytes. Taking the length
    // from SQLite keeps text with a zero byte inside it whole.
    return data ? Bytes(data, sqlite3_value_bytes(value)) : Bytes();
}

DataValue ToDataValue(sqlite3_value* value) {
    switch (static_cast<ColType>(sqlite3_value_type(value))) {
        // A stored 4294967301, which is 2^32 + 5, therefore arrives as 5.
        case ColType::Integer: return sqlite3_value_int(value);
        case ColType::Float: return sqlite3_value_double(value);
        case ColType::Text: return BytesOf(value);
        case ColType::Blob: return Blob{BytesOf(value)};
        default: return {};
    }
}

}  // namespace

Result SqlConnection::Open(const std::string& path, int flags) {
    return static_cast<Result>(sqlite3_open_v2(path.c_str(), &_dbHandle, flags, nullptr));
}

Result SqlConnection::Close() {
    // The statements must go first: `sqlite3_close` refuses with a busy code while any of them is
    // not finalized.
    mStatements.clear();
    // The handle is null from here on, so a second call, such as the destructor's after an
    // explicit one, closes nothing and returns OK.
    return static_cast<Result>(sqlite3_close(std::exchange(_dbHandle, nullptr)));
}

std::string SqlConnection::Message() const {
    return sqlite3_errmsg(_dbHandle);
}

Result SqlConnection::Run(const std::string& sql) {
    mStatements.clear();
    return static_cast<Result>(sqlite3_exec(_dbHandle, sql.c_str(), nullptr, nullptr, nullptr));
}

Result SqlConnection::QuickCheck(std::string& verdict) {
    mStatements.clear();
    const auto first_row = [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        // Later rows are skipped but still read. A nonzero return would abort the check, and the
        // result would no longer be OK.
        if (text.empty() && columns > 0 && values[0]) text = values[0];
        return 0;
    };
    verdict.clear();
    return static_cast<Result>(sqlite3_exec(_dbHandle, "PRAGMA quick_check", first_row, &verdict, nullptr));
}

std::optional<DataTable> SqlConnection::Query(std::string_view sql, std::span<const SqlParameter> parameters) {
    if (const auto kept = mStatements.find(sql); kept != mStatements.end()) return Execute(kept->second, parameters);

    std::optional<Statement> statement = Prepare(sql);
    if (!statement) return std::nullopt;
    DataTable table = Execute(*statement, parameters);
    // A statement without parameters is finalized on return. If it can write, it may have changed
    // the schema, so the kept ones go too.
    if (parameters.empty()) {
        if (!sqlite3_stmt_readonly(statement->handle.get())) mStatements.clear();
    } else if (mStatements.size() < kMaxKeptStatements) {
        // Nothing is evicted: once 32 are kept, a further text is prepared anew at every call
        // until the map is emptied.
        mStatements.emplace(sql, std::move(*statement));
    }
    return table;
}

std::optional<SqlConnection::Statement> SqlConnection::Prepare(std::string_view sql) {
    if (sql.empty()) {
        YLog::LogWarning("SqliteTool query  is nil");
        return std::nullopt;
    }
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(_dbHandle, sql.data(), static_cast<int>(sql.size()), &handle, nullptr) != SQLITE_OK) {
        YLog::LogWarning(Message());
    }
    // This can also happen without an error, when the text holds only blanks or a comment.
    if (!handle) return std::nullopt;

    Statement statement{{handle, sqlite3_finalize}};
    auto columns = std::make_shared<std::vector<std::string>>();
    for (int column = 0; column < sqlite3_column_count(handle); ++column) {
        columns->emplace_back(sqlite3_column_name(handle, column));
    }
    statement.columns = std::move(columns);
    return statement;
}

DataTable SqlConnection::Execute(const Statement& statement, std::span<const SqlParameter> parameters) {
    sqlite3_stmt* handle = statement.handle.get();
    int result = SQLITE_OK;
    // Stops at the first failure. With two "?" and three parameters the third bind fails, no step
    // is taken, and the caller gets a table with columns but no rows.
    for (int index = 0; index < std::ssize(parameters) && result == SQLITE_OK; ++index) {
        result = Bind(handle, index + 1, parameters[index]);
    }

    DataTable table(statement.columns);
    if (result == SQLITE_OK) result = sqlite3_step(handle);
    for (; result == SQLITE_ROW; result = sqlite3_step(handle)) {
        std::vector<DataValue> values(statement.columns->size());
        for (int column = 0; column < std::ssize(values); ++column) {
            values[column] = ToDataValue(sqlite3_column_value(handle, column));
        }
        table.AddRow(std::move(values));
    }

    // Read before the reset, because later calls on the connection may replace the message.
    const std::string failure = result == SQLITE_DONE ? std::string() : Message();
    sqlite3_reset(handle);
    // A kept statement outlives the caller's text, so it must not hold on to the borrowed
    // pointers.
    sqlite3_clear_bindings(handle);
    if (!failure.empty()) YLog::LogWarning(failure);
    return table;
}

}  // namespace vyr
