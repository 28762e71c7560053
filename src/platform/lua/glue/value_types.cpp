/*
 * Declares the math value types for Lua in layers: copying and equality first, then arithmetic,
 * then x, y and text, then lengths and products. Each layer returns its builder, so that the next
 * layer and finally the concrete type chain more members onto the same class. Vector2 and Vector3
 * use all the layers, Vector4 stops before lengths, Color stops after arithmetic, and Quaternion
 * takes just the first. Omitted constructor components become 0, except the w of a quaternion and
 * the a of a color, which become 1.
 */
#include "platform/lua/glue/value_types.h"

#include "platform/base/format.h"
#include "platform/base/math.h"
#include "platform/lua/glue.h"

namespace vyr::lua {
namespace {

using Number = std::optional<float>;

// Missing components are zero and do not repeat the first one: Vector3(2) in a script gives (2, 0,
// 0), not (2, 2, 2).
float OrZero(Number number) {
    return number.value_or(0);
}

/// Scripts share one value between variables until they clone it.
template <class T>
ClassBuilder<T> DeclareValue(State& lua, std::string_view name) {
    // The lambda returns T by value, which makes the result a separate object: after b =
    // a:Clone(), setting b.x leaves a.x as it was, whereas after b = a both change.
    return lua.Class<T>(name)
        .Method("Clone", [](const T& value) { return value; })
        .Function("__eq(a, b)", [](const T& a, const T& b) { return a == b; });
}

// Lua hands __mul its operands in the order written, so a factor needs a form for each side: 2 * a
// and a * 2 both end in a * k. T must supply these operators and work with Lerp.
template <class T>
ClassBuilder<T> DeclareLinear(State& lua, std::string_view name) {
    return DeclareValue<T>(lua, name)
        .Function("__add(a, b)", [](const T& a, const T& b) { return a + b; })
        .Function("__sub(a, b)", [](const T& a, const T& b) { return a - b; })
        .Function("__mul(a, k)", [](const T& a, float k) { return a * k; })
        .Function("__mul(k, a)", [](float k, const T& a) { return a * k; })
        .Function("__mul(a, b)", [](const T& a, const T& b) { return a * b; })
        .Function("Lerp(a, b, t)", &Lerp<T>);
}

template <class V>
ClassBuilder<V> DeclareVector(State& lua, std::string_view name) {
    // Lua passes the operand of a unary minus twice, hence the ignored second parameter of __unm.
    // The getters of zero and one build a new value each time they run, so a script that writes to
    // the fields of one result does not alter a shared constant.
    return DeclareLinear<V>(lua, name)
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Function("__div(v, k)", [](const V& v, float k) { return v / k; })
        .Function("__unm(v, same)", [](const V& v, const V&) { return -v; })
        .Function("__tostring(v)", [](const V& v) { return ToText(v); })
        .StaticProperty("zero", [] { return V(0); })
        .StaticProperty("one", [] { return V(1); });
}

template <class V>
ClassBuilder<V> DeclareDirection(State& lua, std::string_view name) {
    // The lambdas let V select the right overload of Length, Dot and the others, whose bare names
    // would be ambiguous as function pointers if overloaded.
    return DeclareVector<V>(lua, name)
        .Property("length", [](const V& v) { return Length(v); })
        .Property("lengthSquared", [](const V& v) { return LengthSquared(v); })
        .Property("normalized", [](const V& v) { return Normalized(v); })
        .Function("Dot(a, b)", [](const V& a, const V& b) { return Dot(a, b); })
        .Function("Distance(a, b)", [](const V& a, const V& b) { return Distance(a, b); });
}

void DeclareVectors(State& lua) {
    DeclareDirection<Vector2>(lua, "Vector2")
        .Constructor([](Number x, Number y) { return Vector2(OrZero(x), OrZero(y)); }, "x, y");

    // The layers below know x and y alone, so z is added here, together with operations that are
    // offered for three dimensions. The axis constants are bound by address, unlike zero and one.
    DeclareDirection<Vector3>(lua, "Vector3")
        .Constructor([](Number x, Number y, Number z) { return Vector3(OrZero(x), OrZero(y), OrZero(z)); }, "x, y, z")
        .Field("z", &Vector3::z)
        .Function("Cross(a, b)", &Cross)
        .Function("Angle(a, b)", [](Vector3 a, Vector3 b) { return Angle(a, b); })
        .Function("MoveTowards(from, to, step)",
                  [](Vector3 from, Vector3 to, float step) { return MoveTowards(from, to, step); })
        .StaticField("right", &kRight)
        .StaticField("up", &kUp)
        .StaticField("forward", &kForward);

    DeclareVector<Vector4>(lua, "Vector4")
        .Constructor(
            [](Number x, Number y, Number z, Number w) { return Vector4(OrZero(x), OrZero(y), OrZero(z), OrZero(w)); },
            "x, y, z, w")
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}

void DeclareQuaternion(State& lua) {
    // Scripts give w last while the C++ constructor takes it first, so the lambda reorders the
    // arguments. With no arguments the result is x, y, z of 0 and w of 1, which is the identity;
    // Quaternion(0, 1) has y and w both 1 and is not of unit length until normalized. Text output
    // goes through a Vector4 to show the components in the script's order.
    DeclareValue<Quaternion>(lua, "Quaternion")
        .Constructor([](Number x, Number y, Number z,
                        Number w) { return Quaternion(w.value_or(1), OrZero(x), OrZero(y), OrZero(z)); },
                     "x, y, z, w")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Property("eulerAngles", &ToEuler)
        .Property("normalized", [](Quaternion q) { return Normalized(q); })
        .Function("__mul(a, b)", [](Quaternion a, Quaternion b) { return a * b; })
        .Function("__mul(q, v)", [](Quaternion q, Vector3 v) { return q * v; })
        .Function("__tostring(q)", [](Quaternion q) { return ToText(Vector4(q.x, q.y, q.z, q.w)); })
        .Function("Euler(angles)", &FromEuler)
        .Function("Euler(x, y, z)",
                  [](float x, float y, float z) {
                      // The numbers are packed as x, y, z, so Euler(0, 90, 0) gives the same
                      // rotation as Euler(Vector3(0, 90, 0)).
                      return FromEuler({x, y, z});
                  })
        .Function("AngleAxis(angle, axis)", &AngleAxis)
        .Function("LookRotation(forward, up)",
                  [](Vector3 forward, std::optional<Vector3> up) { return LookRotation(forward, up.value_or(kUp)); })
        .Function("FromToRotation(from, to)", &FromToRotation)
        .Function("Slerp(from, to, t)", &Slerp)
        .Function("Inverse(q)", [](Quaternion q) { return Inverse(q); })
        .Function("Angle(a, b)", [](Quaternion a, Quaternion b) { return Angle(a, b); })
        .StaticProperty("identity", [] { return Quaternion(); });
}

void DeclareColor(State& lua) {
    // Builds on the arithmetic layer directly, because the vector layer would bind x and y, and a
    // color has r, g, b and a. Division is therefore added here, as a product with the reciprocal:
    // dividing by 4 multiplies by 0.25, alpha included.
    DeclareLinear<Color>(lua, "Color")
        .Constructor(
            [](Number r, Number g, Number b, Number a) {
                // An omitted alpha means opaque: Color(1, 0, 0) becomes (1, 0, 0, 1), and Color()
                // is opaque black.
                return Color{OrZero(r), OrZero(g), OrZero(b), a.value_or(1)};
            },
            "r, g, b, a")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Function("__div(color, k)", [](Color color, float k) { return color * (1 / k); })
        .Function("__tostring(c)", [](Color c) { return Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); })
        .StaticField("white", &kWhite)
        .StaticField("black", &kBlack)
        .StaticField("transparent", &kTransparent);
}

}  // namespace

void DeclareValueTypes(State& lua) {
    DeclareVectors(lua);
    DeclareQuaternion(lua);
    DeclareColor(lua);
}

}  // namespace vyr::lua
