/*
 * Converts rotations, colours and rectangles to and from four-component vectors, and bounds to and
 * from a record. Decoding replaces the whole field, except that bounds keep whichever part the
 * record leaves out.
 */
#include "platform/engine/object/field_codec.h"

namespace vyr {

Value FieldCodec<Quaternion>::Encode(Quaternion field) {
    return Vector4(field.x, field.y, field.z, field.w);
}

void FieldCodec<Quaternion>::Decode(const Value& value, Quaternion& field) {
    const Vector4 v = value.AsVector({0, 0, 0, 1});
    // The constructor takes w first, while the encoded order has it last.
    field = Quaternion(v.w, v.x, v.y, v.z);
}

Value FieldCodec<Color>::Encode(Color field) {
    return Vector4(field.r, field.g, field.b, field.a);
}

void FieldCodec<Color>::Decode(const Value& value, Color& field) {
    const Vector4 v = value.AsVector({0, 0, 0, 1});
    field = {v.x, v.y, v.z, v.w};
}

Value FieldCodec<Rect>::Encode(Rect field) {
    return Vector4(field.x, field.y, field.width, field.height);
}

void FieldCodec<Rect>::Decode(const Value& value, Rect& field) {
    const Vector4 v = value.AsVector();
    field = {v.x, v.y, v.z, v.w};
}

Value FieldCodec<Bounds>::Encode(const Bounds& field) {
    return Value::Record{{"center", field.center}, {"size", field.Size()}};
}

void FieldCodec<Bounds>::Decode(const Value& value, Bounds& field) {
    if (const Value* center = value.Find("center")) field.center = center->AsVector();
    // Bounds store half the size that `Encode` writes: a size of 4 along x gives an extent of 2.
    if (const Value* size = value.Find("size")) field.extents = size->AsVector() * 0.5f;
}

}  // namespace vyr
