/*
 * Keeps each table's rows as wide as its column list, so that a name's position in the shared list
 * is also the position of its value in the row.
 */
#include "foundation/database/data_table.h"

#include "platform/base/error.h"
#include "platform/base/immortal.h"

namespace vyr {

const DataValue& DataRow::operator[](std::string_view column) const {
    // From the right: of two columns with one name, the later counts.
    for (size_t index = mValues.size(); index-- > 0;) {
        if ((*mColumns)[index] == column) return mValues[index];
    }
    // The caller gets a reference, so a local empty value would dangle here.
    return Immortal<const DataValue>();
}

const DataRow& DataTable::operator[](size_t row) const {
    if (row >= mRows.size()) throw Error("Row {0} is out of range: the table has {1}", row, mRows.size());
    return mRows[row];
}

void DataTable::AddRow(std::vector<DataValue> values) {
    if (values.size() != mColumns->size()) {
        throw Error("The number of values in the row must match the number of column");
    }
    mRows.emplace_back(mColumns, std::move(values));
}

}  // namespace vyr
