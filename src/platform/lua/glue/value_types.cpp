#include "platform/lua/glue/value_types.h"

#include "platform/base/format.h"
#include "platform/base/math.h"
#include "platform/lua/glue.h"

namespace vyr::lua {
namespace {

using Number = std::optional<float>;

float OrZero(Number number) {
    return number.value_or(0);
}

/// Scripts share one value between variables until they clone it.
template <class T>
ClassBuilder<T> DeclareValue(State& lua, std::string_view name) {
    return lua.Class<T>(name)
        .Method("Clone", [](const T& value) { return value; })
        .Function("__eq", [](const T& a, const T& b) { return a == b; });
}

template <class T>
ClassBuilder<T> DeclareLinear(State& lua, std::string_view name) {
    return DeclareValue<T>(lua, name)
        .Function("__add", [](const T& a, const T& b) { return a + b; })
        .Function("__sub", [](const T& a, const T& b) { return a - b; })
        .Function("__mul", [](const T& a, float k) { return a * k; })
        .Function("__mul", [](float k, const T& a) { return a * k; })
        .Function("__mul", [](const T& a, const T& b) { return a * b; })
        .Function("Lerp", &Lerp<T>);
}

template <class V>
ClassBuilder<V> DeclareVector(State& lua, std::string_view name) {
    return DeclareLinear<V>(lua, name)
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Function("__div", [](const V& v, float k) { return v / k; })
        .Function("__unm", [](const V& v, const V&) { return -v; })
        .Function("__tostring", [](const V& v) { return ToText(v); })
        .StaticProperty("zero", [] { return V(0); })
        .StaticProperty("one", [] { return V(1); });
}

template <class V>
ClassBuilder<V> DeclareDirection(State& lua, std::string_view name) {
    return DeclareVector<V>(lua, name)
        .Property("length", [](const V& v) { return Length(v); })
        .Property("lengthSquared", [](const V& v) { return LengthSquared(v); })
        .Property("normalized", [](const V& v) { return Normalized(v); })
        .Function("Dot", [](const V& a, const V& b) { return Dot(a, b); })
        .Function("Distance", [](const V& a, const V& b) { return Distance(a, b); });
}

void DeclareVectors(State& lua) {
    DeclareDirection<Vector2>(lua, "Vector2").Constructor([](Number x, Number y) {
        return Vector2(OrZero(x), OrZero(y));
    });

    DeclareDirection<Vector3>(lua, "Vector3")
        .Constructor([](Number x, Number y, Number z) { return Vector3(OrZero(x), OrZero(y), OrZero(z)); })
        .Field("z", &Vector3::z)
        .Function("Cross", &Cross)
        .Function("Angle", [](Vector3 a, Vector3 b) { return Angle(a, b); })
        .Function("MoveTowards", [](Vector3 from, Vector3 to, float step) { return MoveTowards(from, to, step); })
        .StaticField("right", &kRight)
        .StaticField("up", &kUp)
        .StaticField("forward", &kForward);

    DeclareVector<Vector4>(lua, "Vector4")
        .Constructor(
            [](Number x, Number y, Number z, Number w) { return Vector4(OrZero(x), OrZero(y), OrZero(z), OrZero(w)); })
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}

void DeclareQuaternion(State& lua) {
    DeclareValue<Quaternion>(lua, "Quaternion")
        .Constructor([](Number x, Number y, Number z, Number w) {
            return Quaternion(w.value_or(1), OrZero(x), OrZero(y), OrZero(z));
        })
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Property("eulerAngles", &ToEuler)
        .Property("normalized", [](Quaternion q) { return Normalized(q); })
        .Function("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Function("__mul", [](Quaternion q, Vector3 v) { return q * v; })
        .Function("__tostring", [](Quaternion q) { return ToText(Vector4(q.x, q.y, q.z, q.w)); })
        .Function("Euler", &FromEuler)
        .Function("Euler",
                  [](float x, float y, float z) {
                      return FromEuler({x, y, z});
                  })
        .Function("AngleAxis", &AngleAxis)
        .Function("LookRotation",
                  [](Vector3 forward, std::optional<Vector3> up) { return LookRotation(forward, up.value_or(kUp)); })
        .Function("FromToRotation", &FromToRotation)
        .Function("Slerp", &Slerp)
        .Function("Inverse", [](Quaternion q) { return Inverse(q); })
        .Function("Angle", [](Quaternion a, Quaternion b) { return Angle(a, b); })
        .StaticProperty("identity", [] { return Quaternion(); });
}

void DeclareColor(State& lua) {
    DeclareLinear<Color>(lua, "Color")
        .Constructor([](Number r, Number g, Number b, Number a) {
            return Color{OrZero(r), OrZero(g), OrZero(b), a.value_or(1)};
        })
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Function("__div", [](Color color, float k) { return color * (1 / k); })
        .Function("__tostring", [](Color c) { return Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); })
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
