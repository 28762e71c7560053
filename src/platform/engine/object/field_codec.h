/*
 * Turns typed fields into `Value`s and back, and redirects the references inside a cloned field.
 * The codec for each type is picked at compile time, and those for vectors and records call the
 * codecs of their elements and members, so nested types work to any depth. Cloning first copies a
 * field by assignment and then passes it to `RemapField`, which swaps pointers into the cloned
 * tree for their copies by means of a `CloneMap`. The map must therefore hold the whole tree
 * before the first field is remapped.
 */
#pragma once

#include <unordered_map>

#include "platform/engine/object/asset.h"
#include "platform/engine/object/value.h"

namespace vyr {

/// The objects of a tree that is being cloned, each with its copy.
class CloneMap {
public:
    // A second entry for the same original is ignored; the first copy stays.
    void Add(const Object& original, Object& copy) { mCopies.emplace(original.Id(), &copy); }
    /// The copy of an object inside the tree; any other object stands for itself.
    template <class T>
    T* operator()(T* object) const {
        const auto found = object ? mCopies.find(object->Id()) : mCopies.end();
        // The cast holds only if each copy was made with the class of its original.
        return found == mCopies.end() ? object : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<ObjectId, Object*> mCopies;
};

/// How a field's type becomes a `Value` and back. `Remap`, where a type has it, redirects a cloned field's references.
///
/// Numbers, enumerations, text, the math types, handles, asset references and vectors of these are covered here.
/// A plain struct joins in by listing its members: `void VisitFields(auto&& visit) { visit("name", name); }`.
template <class T>
struct FieldCodec;

// True for a codec whose `Remap` can be called, which is decided from its declaration alone.
template <class T>
concept HasReferences = requires(T& field, const CloneMap& map) {
    FieldCodec<T>::Remap(field, map);
};

template <class T>
void RemapField(T& field, const CloneMap& map) {
    if constexpr (HasReferences<T>) FieldCodec<T>::Remap(field, map);
}

template <class T>
T DecodeField(const Value& value) {
    // Starts from the type's defaults, so a record member missing from the value gets its default
    // here, whereas `Decode` into an existing field would keep the old content.
    T field{};
    FieldCodec<T>::Decode(value, field);
    return field;
}

template <>
struct FieldCodec<Value> {
    static Value Encode(const Value& field) { return field; }
    static void Decode(const Value& value, Value& field) { field = value; }
};

// A full specialization wins over the integral one below, which would otherwise take bool as well.
template <>
struct FieldCodec<bool> {
    static Value Encode(bool field) { return field; }
    static void Decode(const Value& value, bool& field) { field = value.AsBool(); }
};

template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T>
struct FieldCodec<T> {
    static Value Encode(T field) { return static_cast<int64_t>(field); }
    static void Decode(const Value& value, T& field) { field = static_cast<T>(value.AsInteger()); }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static Value Encode(T field) { return static_cast<double>(field); }
    static void Decode(const Value& value, T& field) { field = static_cast<T>(value.AsNumber()); }
};

template <>
struct FieldCodec<std::string> {
    static Value Encode(const std::string& field) { return field; }
    static void Decode(const Value& value, std::string& field) { field = value.AsText(); }
};

template <class T>
requires std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>
struct FieldCodec<T> {
    static Value Encode(T field) { return field; }
    static void Decode(const Value& value, T& field) { field = T(value.AsVector()); }
};

/// [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static Value Encode(Quaternion field);
    static void Decode(const Value& value, Quaternion& field);
};

/// [r, g, b] or [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static Value Encode(Color field);
    static void Decode(const Value& value, Color& field);
};

/// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static Value Encode(Rect field);
    static void Decode(const Value& value, Rect& field);
};

/// {"center": [...], "size": [...]}.
template <>
struct FieldCodec<Bounds> {
    static Value Encode(const Bounds& field);
    static void Decode(const Value& value, Bounds& field);
};

template <std::derived_from<Object> T>
struct FieldCodec<T*> {
    static Value Encode(T* field) { return static_cast<Object*>(field); }
    static void Decode(const Value& value, T*& field) { field = static_cast<T*>(value.AsObject(T::StaticClass())); }
    static void Remap(T*& field, const CloneMap& map) { field = map(field); }
};

template <class T>
struct FieldCodec<Handle<T>> {
    // The handle converts to a pointer on the way, so one whose object is dead is encoded as null.
    static Value Encode(const Handle<T>& field) { return FieldCodec<T*>::Encode(field); }
    static void Decode(const Value& value, Handle<T>& field) { field = DecodeField<T*>(value); }
    // A handle to a dead object comes out empty, with an id of 0 in place of the old one.
    static void Remap(Handle<T>& field, const CloneMap& map) { field = map(field.Get()); }
};

template <class T>
struct FieldCodec<UseHandle<T>> {
    static Value Encode(const UseHandle<T>& field) { return FieldCodec<T*>::Encode(field); }
    static void Decode(const Value& value, UseHandle<T>& field) { field = DecodeField<T*>(value); }
    // Assigning a pointer records the use that the object is in now, so a redirected handle
    // follows the use count of the copy, not that of the original. A handle whose use has ended
    // becomes empty.
    static void Remap(UseHandle<T>& field, const CloneMap& map) { field = map(field.Get()); }
};

// Without a `Remap`, a clone keeps the references that assignment gave it and so shares its assets
// with the original.
template <class T>
struct FieldCodec<Ref<T>> {
    static Value Encode(const Ref<T>& field) { return FieldCodec<T*>::Encode(field); }
    static void Decode(const Value& value, Ref<T>& field) { field = DecodeField<T*>(value); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Value Encode(const std::vector<T>& field) {
        Value::List list;
        for (const T& element : field) list.push_back(FieldCodec<T>::Encode(element));
        return list;
    }
    static void Decode(const Value& value, std::vector<T>& field) {
        // The list replaces the vector instead of merging with it: three elements decoded from a
        // list of two become two, each built from defaults.
        field.clear();
        for (const Value& element : value.AsList()) field.push_back(DecodeField<T>(element));
    }
    // Without the constraint `HasReferences` would hold for a vector of numbers too, and cloning
    // would loop over it for nothing.
    static void Remap(std::vector<T>& field, const CloneMap& map) requires HasReferences<T> {
        for (T& element : field) RemapField(element, map);
    }
};

template <class T>
concept VisitableRecord = requires(T& record) {
    // The probe takes the same arguments as the visitors below: a name and a member that can be
    // modified.
    record.VisitFields([](const char*, auto&) {});
};

/// A record; members that it leaves out keep their values.
template <VisitableRecord T>
struct FieldCodec<T> {
    // Taken by value because `VisitFields` need not be const and so could not be called on a const
    // record.
    static Value Encode(T field) {
        Value::Record record;
        field.VisitFields(
            [&]<class M>(const char* name, M& member) { record.emplace_back(name, FieldCodec<M>::Encode(member)); });
        return record;
    }
    static void Decode(const Value& value, T& field) {
        field.VisitFields([&]<class M>(const char* name, M& member) {
            // Nested records are decoded in place, so their missing members keep their values too.
            if (const Value* found = value.Find(name)) FieldCodec<M>::Decode(*found, member);
        });
    }
    static void Remap(T& field, const CloneMap& map) {
        field.VisitFields([&](const char*, auto& member) { RemapField(member, map); });
    }
};

}  // namespace vyr
