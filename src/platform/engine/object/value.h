#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

/// A value whose type is known only at run time: a field read or written by name, or the argument of a message.
class Value {
public:
    using List = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;
    enum class Kind { Nil, Bool, Integer, Number, Text, Vector, Object, List, Record };

    Value();
    Value(bool value);
    Value(int value);
    Value(int64_t value);
    Value(double value);
    Value(const char* text);
    Value(std::string text);
    Value(Vector2 vector);
    Value(Vector3 vector);
    Value(Vector4 vector);
    Value(Object* object);
    Value(List list);
    Value(Record record);
    // Out of line, so that including this header does not compile them again.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind GetKind() const { return static_cast<Kind>(mData.index()); }
    bool IsNil() const { return GetKind() == Kind::Nil; }

    // Each throws `Error` for a value of another kind. The two kinds of number stand for each other.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    /// Also takes a list of up to four numbers; those left out come from `rest`.
    Vector4 AsVector(Vector4 rest = {}) const;
    /// Null for nil and for a dead object. Throws too when the object is not a `type`.
    Object* AsObject(const ClassInfo& type = Object::StaticClass()) const;
    const List& AsList() const;
    const Record& AsRecord() const;

    /// The member of a record, or null.
    const Value* Find(std::string_view name) const;

private:
    template <class T>
    const T& As(Kind wanted) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Vector4, Handle<Object>, List, Record> mData;
};

}  // namespace vyr
