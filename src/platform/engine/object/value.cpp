/*
 * Stores each native type as one alternative of a variant and reads it back, throwing an Error
 * that names both kinds when they do not fit. Constructors choose the alternative, and the As
 * functions go through the private template As to check it. References from AsText, AsList and
 * AsRecord, and the pointer from Find, point into the value, so they end when it is changed or
 * destroyed.
 */
#include "platform/engine/object/value.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/engine/object/class_info.h"

namespace vyr {
namespace {

const char* KindName(Value::Kind kind) {
    // Indexed by Kind, so the names must keep the order of the enum, which in turn must match the
    // variant's alternatives.
    constexpr const char* kNames[] = {"nothing",  "a boolean", "a number", "a number", "a text",
                                      "a vector", "an object", "a list",   "a record"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : mData(value) {}
Value::Value(int value) : mData(int64_t{value}) {}
Value::Value(int64_t value) : mData(value) {}
Value::Value(double value) : mData(value) {}
// Without this overload a literal would become a bool, since that conversion is preferred to
// building a std::string.
Value::Value(const char* text) : mData(std::string(text)) {}
Value::Value(std::string text) : mData(std::move(text)) {}
Value::Value(Vector2 vector) : mData(Vector4(vector, 0, 0)) {}
Value::Value(Vector3 vector) : mData(Vector4(vector, 0)) {}
Value::Value(Vector4 vector) : mData(vector) {}
Value::Value(Object* object) {
    // A null pointer leaves the variant at its first alternative, so it reads as nil.
    if (object) mData.emplace<Handle<Object>>(object);
}
Value::Value(List list) : mData(std::move(list)) {}
Value::Value(Record record) : mData(std::move(record)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

template <class T>
const T& Value::As(Kind wanted) const {
    if (const T* content = std::get_if<T>(&mData)) return *content;
    throw Error("expected {0}, found {1}", KindName(wanted), KindName(GetKind()));
}

bool Value::AsBool() const {
    return As<bool>(Kind::Bool);
}

// AsInteger and AsNumber call each other only for the kind that the other reads directly, so the
// recursion ends after one step.
int64_t Value::AsInteger() const {
    return GetKind() == Kind::Number ? ToInt<int64_t>(AsNumber()) : As<int64_t>(Kind::Integer);
}

double Value::AsNumber() const {
    return GetKind() == Kind::Integer ? static_cast<double>(AsInteger()) : As<double>(Kind::Number);
}

const std::string& Value::AsText() const {
    return As<std::string>(Kind::Text);
}

Vector4 Value::AsVector(Vector4 rest) const {
    if (GetKind() != Kind::List) return As<Vector4>(Kind::Vector);
    const List& numbers = AsList();
    if (numbers.size() > 4) throw Error("expected at most 4 numbers, found {0}", numbers.size());
    // Overwrites the leading components of the by-value `rest`: the list {1, 2} with a rest of (0,
    // 0, 0, 1) gives (1, 2, 0, 1).
    for (size_t i = 0; i < numbers.size(); ++i) rest[static_cast<int>(i)] = static_cast<float>(numbers[i].AsNumber());
    return rest;
}

Object* Value::AsObject(const ClassInfo& type) const {
    Object* object = IsNil() ? nullptr : As<Handle<Object>>(Kind::Object).Get();
    if (object && !object->IsA(type)) throw Error("expected a {0}, found a {1}", type.Name(), object->Class().Name());
    return object;
}

const Value::List& Value::AsList() const {
    return As<List>(Kind::List);
}

const Value::Record& Value::AsRecord() const {
    return As<Record>(Kind::Record);
}

// Searches in order, so the first of several equal names wins. A value that is not a record throws
// instead of giving null.
const Value* Value::Find(std::string_view name) const {
    for (const auto& [key, member] : AsRecord()) {
        if (key == name) return &member;
    }
    return nullptr;
}

}  // namespace vyr
