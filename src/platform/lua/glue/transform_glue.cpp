/*
 * Binds Transform and the geometry types Matrix4x4, Rect, Bounds and Ray to Lua. The Transform
 * class is declared once and its builder is passed to two helpers, one for the pose and one for
 * the tree of parents and children. Defaults for an omitted space, up vector or keepWorld are
 * filled in by lambdas, since a member pointer carries no default arguments. Reading and writing a
 * matrix element share one range-checked accessor.
 */
#include "platform/base/error.h"
#include "platform/engine/scene/transform.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

void AddPlacement(lua::ClassBuilder<Transform> type) {
    using OptionalSpace = std::optional<Space>;
    using OptionalUp = std::optional<Vector3>;
    // Properties without a setter, such as worldScale, right and localToWorld, can only be read by
    // scripts, while forward can also be assigned. The two LookAt forms differ in their first
    // argument; the one that takes a Transform uses its position at the time of the call and does
    // not follow it afterwards. Wherever a space may be given, leaving it out means Space::Self.
    type.Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("worldScale", &Transform::WorldScale)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("right", &Transform::Right)
        .Property("up", &Transform::Up)
        .Property("forward", &Transform::Forward, &Transform::SetForward)
        .Property("localToWorld", &Transform::LocalToWorld)
        .Property("worldToLocal", &Transform::WorldToLocal)
        .Property("hasChanged", &Transform::HasChanged, &Transform::SetChanged)
        .Method("ResetLocalPose", &Transform::ResetLocalPose)
        .Method("Translate(by, space)", [](Transform& self, Vector3 by,
                                           OptionalSpace space) { self.Translate(by, space.value_or(Space::Self)); })
        .Method("Rotate(by, space)",
                [](Transform& self, Vector3 by, OptionalSpace space) { self.Rotate(by, space.value_or(Space::Self)); })
        .Method("RotateAbout(axis, angle, space)",
                [](Transform& self, Vector3 axis, float angle, OptionalSpace space) {
                    // In C++ this is an overload of Rotate; scripts reach it under a name of its
                    // own, next to the Rotate that takes a single vector.
                    self.Rotate(axis, angle, space.value_or(Space::Self));
                })
        .Method("RotateAround(point, axis, angle)", &Transform::RotateAround)
        .Method("LookAt(point, up)",
                [](Transform& self, Vector3 point, OptionalUp up) { self.LookAt(point, up.value_or(kUp)); })
        .Method("LookAt(other, up)", [](Transform& self, Transform& other,
                                        OptionalUp up) { self.LookAt(other.Position(), up.value_or(kUp)); })
        .Method("TransformPoint(point)", &Transform::TransformPoint)
        .Method("InverseTransformPoint(point)", &Transform::InverseTransformPoint)
        .Method("TransformDirection(direction)", &Transform::TransformDirection)
        .Method("InverseTransformDirection(direction)", &Transform::InverseTransformDirection);
}

void AddHierarchy(lua::ClassBuilder<Transform> type) {
    // Assigning parent calls SetParent with one argument and so uses its C++ default for what to
    // keep. A script that wants to choose calls the SetParent method below.
    type.Property("parent", &Transform::Parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", &Transform::Root)
        .Property("children", [](Transform& self) { return self.Children(); })
        .Property("childCount", &Transform::ChildCount)
        .Property("siblingIndex", &Transform::SiblingIndex, &Transform::SetSiblingIndex)
        .Method("SetParent(parent, keepWorld)",
                [](Transform& self, Transform* parent, std::optional<bool> keep_world) {
                    // SetParent(p) and SetParent(p, true) both pass Keep::World; an explicit false
                    // is needed for Keep::Local.
                    self.SetParent(parent, keep_world.value_or(true) ? Keep::World : Keep::Local);
                })
        .Method("Child(index)", &Transform::Child)
        .Method("IsChildOf(ancestor)", &Transform::IsChildOf)
        .Method("Find(path)", &Transform::Find);
}

// Returns a reference into the matrix, so that Get can read through it and Set can assign through
// it with the same check. The reference is valid as long as the matrix is.
float& Element(Matrix4x4& matrix, unsigned row, unsigned column) {
    // Both parameters are unsigned, so the upper bound is the one test needed. Rows and columns
    // count from 0, unlike positions in a script's List, which count from 1.
    if (row > 3 || column > 3) throw Error("rows and columns run from 0 to 3");
    // The first subscript selects the column, so the script's order is swapped here: Get(0, 3)
    // reads matrix[3][0].
    return matrix[static_cast<int>(column)][static_cast<int>(row)];
}

}  // namespace

void TransformWrap(lua::State& lua) {
    // Both helpers take the builder by value, so each works on its own copy while declaring
    // members of the same class.
    const auto type = lua.Class<Transform>("Transform");
    AddPlacement(type);
    AddHierarchy(type);
    // These constants are what scripts pass as the optional space argument of Translate, Rotate
    // and RotateAbout.
    lua.Library("Space").Constant("Self", Space::Self).Constant("World", Space::World);
}

void Matrix4x4Wrap(lua::State& lua) {
    // The two __mul entries differ in their right operand, a matrix or a Vector4. Get and Set both
    // go through Element, so an index of 4 raises the same error in either.
    lua.Class<Matrix4x4>("Matrix4x4")
        .Constructor<>()
        .Function("Compose(position, rotation, scale)", &Compose)
        .Property("inverse", [](const Matrix4x4& matrix) { return Inverse(matrix); })
        .Method("Get(row, column)", &Element)
        .Method("Set(row, column, value)",
                [](Matrix4x4& m, unsigned row, unsigned column, float value) { Element(m, row, column) = value; })
        .Method("TransformPoint(point)", &TransformPoint)
        .Method("TransformVector(v)", &TransformVector)
        .Function("__mul(a, b)", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
        .Function("__mul(matrix, vector)", [](const Matrix4x4& matrix, Vector4 vector) { return matrix * vector; })
        .Function("__eq(a, b)", [](const Matrix4x4& a, const Matrix4x4& b) { return a == b; });
    // The stored fields are writable, while xMax and yMax come from functions and have no setter:
    // to move the far edge, a script changes x or width. Equality is bound as a method here, with
    // the left operand as the object.
    lua.Class<Rect>("Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>("x, y, width, height")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("xMax", &Rect::XMax)
        .Property("yMax", &Rect::YMax)
        .Method("Contains(p)", &Rect::Contains)
        .Method("__eq(other)", &Rect::operator==);
    // Center and extents are the stored state; min, max and size are derived and cannot be
    // assigned. A script that has two corners uses FromMinMax, since the constructor would take
    // them as center and extents. The Encapsulate lambdas select the C++ overload for a point or
    // for other bounds.
    lua.Class<Bounds>("Bounds")
        .Constructor<>()
        .Constructor<Vector3, Vector3>("center, extents")
        .Function("FromMinMax(min, max)", &Bounds::FromMinMax)
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Property("size", &Bounds::Size)
        .Method("Contains(p)", &Bounds::Contains)
        .Method("Encapsulate(point)", [](Bounds& bounds, Vector3 point) { bounds.Encapsulate(point); })
        .Method("Encapsulate(other)", [](Bounds& bounds, Bounds other) { bounds.Encapsulate(other); })
        .Method("__eq(other)", &Bounds::operator==);
    lua.Class<Ray>("Ray")
        .Constructor<Vector3, Vector3>("origin, direction")
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("At(distance)", &Ray::At);
}

}  // namespace vyr
