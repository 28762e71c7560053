/*
 * Reads single record fields, comparing the space left with the size needed before each read, so a
 * truncated file ends in an `Error`.
 */
#include "world/map/map_records.h"

#include "platform/base/error.h"

namespace vyr {
namespace {

template <class T>
void ReadNumber(VReadStream& stream, T& value) {
    if (stream.GetSpace() < sizeof value) throw Error("The data ends inside a record");
    stream.Read(value);
}

}  // namespace

void ReadMapField(VReadStream& stream, int32_t& value) {
    ReadNumber(stream, value);
}

void ReadMapField(VReadStream& stream, uint32_t& value) {
    ReadNumber(stream, value);
}

void ReadMapField(VReadStream& stream, float& value) {
    ReadNumber(stream, value);
}

void ReadMapField(VReadStream& stream, std::string& value) {
    // The copy reads the length, so `stream` still stands before it when the whole text is read.
    VReadStream ahead = stream;
    uint32_t length = 0;
    ReadNumber(ahead, length);
    if (length > ahead.GetSpace()) throw Error("A text of {0} bytes does not fit its record", length);
    stream.Read(value);
}

}  // namespace vyr
