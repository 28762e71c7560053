/*
 * Sends a filled record through protocol-buffer serialization and back, then logs the result as
 * indented text. One byte string serves both the saved file and the parse, which reads it from
 * memory. The two ToString functions and ListLine build the text from the parsed copy, so the log
 * shows what survived the round trip.
 */
#include "client/shell/harness/protol_buf_test.h"

#include <chrono>

#include "client/shell/harness/test_object.pb.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

using harness::InnerObject;
using harness::TestObject;
using namespace std::chrono;

TestObject SampleRecord() {
    TestObject record;
    record.set_stringattr1("string 1");
    record.set_stringattr2("string 2");
    record.set_intattr(300);
    record.set_longattr(1);
    // Carried as text, so the digits come back exactly as written, unlike the float below.
    record.set_decimalattr("34.10091");
    record.set_floatattr(12.3f);
    for (const int item : {600, -9}) record.add_arrayattr(item);
    for (const char* item : {"string 3", "string 5"}) record.add_listattr(item);

    // Asking for the mutable message also marks it as present, which has_embeddedattr tests later.
    InnerObject& inner = *record.mutable_embeddedattr();
    inner.set_attr1("string 6");
    // Whole seconds since 1970 for midnight UTC: 14641 days, or 1264982400.
    inner.set_attr2(sys_seconds(sys_days(2010y / February / 1)).time_since_epoch().count());
    inner.set_attr3(false);
    inner.set_attr4(8);
    inner.set_attr5(-63);
    return record;
}

std::string ToString(const InnerObject& inner) {
    // Rounds down to the day, also for times before 1970: 1264982400 gives day 14641, printed as
    // 2010-02-01.
    const year_month_day date = floor<days>(sys_seconds(seconds(inner.attr2())));
    return Format(
        "{{\r\n"
        "      Attr1: \"{0}\",\r\n"
        "      Attr2: \"{1:D4}-{2:D2}-{3:D2}\",\r\n"
        "      Attr3: {4},\r\n"
        "      Attr4: {5},\r\n"
        "      Attr5: {6}\r\n"
        "   }}",
        inner.attr1(), int{date.year()}, unsigned{date.month()}, unsigned{date.day()}, inner.attr3(), inner.attr4(),
        inner.attr5());
}

/// Nothing for an empty list.
std::string ListLine(std::string_view name, const auto& items, std::string_view item_pattern) {
    // Each item is formatted by its own pattern before joining, so 600 and -9 become [ 600, -9 ],
    // while strings get their quotes from the pattern.
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(Format(item_pattern, item));
    return texts.empty() ? "" : Format("   {0}: [ {1} ],\r\n", name, Join(texts, ", "));
}

std::string ToString(const TestObject& record) {
    std::string text = Format(
        "TestObject {{\r\n"
        "   StringAttr1: \"{0}\",\r\n"
        "   StringAttr2: \"{1}\",\r\n"
        "   IntAttr: {2},\r\n"
        "   LongAttr: {3},\r\n"
        "   DecimalAttr: {4},\r\n"
        "   FloatAttr: {5},\r\n",
        record.stringattr1(), record.stringattr2(), record.intattr(), record.longattr(), record.decimalattr(),
        record.floatattr());
    text += ListLine("ArrayAttr", record.arrayattr(), "{0}");
    text += ListLine("ListAttr", record.listattr(), "\"{0}\"");
    if (record.has_embeddedattr()) text += Format("   EmbeddedAttr: {0}\r\n", ToString(record.embeddedattr()));
    // Appended outside Format, so this brace is not doubled like those in the patterns.
    return text + "}";
}

}  // namespace

VYR_DESCRIBE(ProtolBufTest) {}

void ProtolBufTest::OnStart() {
    const Bytes bytes = SampleRecord().SerializeAsString();
    // kFile starts with a slash, so the folder is joined without one.
    ReplaceFile(Application::DataFolder() + kFile, bytes);
    EngineLog::Info("Create scene effect info success!!");

    TestObject copy;
    // A failed parse throws, so a partly read copy is never logged.
    if (!copy.ParseFromString(bytes)) throw Error("The sample record cannot be read back");
    EngineLog::Info(ToString(copy));
}

}  // namespace vyr
