#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

/// Bytes, as opposed to text, in the database.
struct Blob {
    Bytes bytes;

    bool operator==(const Blob&) const = default;
};

/// One value of a query's result. Integers keep their low 32 bits; NULL is the first alternative.
using DataValue = std::variant<std::monostate, int32_t, double, std::string, Blob>;
using ColumnNames = std::shared_ptr<const std::vector<std::string>>;

class DataRow {
public:
    DataRow(ColumnNames columns, std::vector<DataValue> values)
        : mColumns(std::move(columns)), mValues(std::move(values)) {}

    /// NULL for a column that the row does not have.
    const DataValue& operator[](std::string_view column) const;
    /// Null when the column is missing or holds something other than a `T`.
    template <class T>
    const T* Find(std::string_view column) const {
        return std::get_if<T>(&(*this)[column]);
    }

private:
    ColumnNames mColumns;
    std::vector<DataValue> mValues;
};

/// The result of a query.
class DataTable {
public:
    explicit DataTable(ColumnNames columns) : mColumns(std::move(columns)) {}

    const std::vector<std::string>& Columns() const { return *mColumns; }
    const std::vector<DataRow>& Rows() const { return mRows; }
    /// Throws `Error` for a row that is not there.
    const DataRow& operator[](size_t row) const;
    /// Throws `Error` unless there is one value for each column.
    void AddRow(std::vector<DataValue> values);

private:
    ColumnNames mColumns;
    std::vector<DataRow> mRows;
};

}  // namespace vyr
