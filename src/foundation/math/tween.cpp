/*
 * Turns a time into an eased progress, with one function per curve and `tweenTo` to choose among
 * them by type. Most ease-out curves are the ease-in turned about the middle, 1 - f(1 - t), and
 * the in-out curves join two half-height copies at t = 0.5. The templates and wave helpers at the
 * top hold the shapes that several curves share. No function keeps state, so a result depends on
 * its arguments alone.
 */
#include "foundation/math/tween.h"

#include "platform/base/math.h"

namespace vyr {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kElasticPeriod = 0.3f;
// Makes `backEaseIn` dip to about -0.1, near t = 0.42, before it rises.
constexpr float kOvershoot = 1.70158f;
// This is `kOvershoot` * 1.525. The in-out curve halves the height of its copies, and the larger
// factor brings their dip back to about 0.1.
constexpr float kInOutOvershoot = 2.5949094f;

// Starts from one factor, so exponent 3 takes two turns of the loop. Exponents start at 1.
template <int kExponent>
float Power(float x) {
    float result = x;
    for (int i = 1; i < kExponent; ++i) result *= x;
    return result;
}

// The ease-in turned about the middle: exponent 3 at t = 0.5 gives 1 - 0.125 = 0.875.
template <int kExponent>
float PowerOut(float t) {
    return 1 - Power<kExponent>(1 - t);
}

template <int kExponent>
float PowerInOut(float t) {
    // Stretches the time to 0..2, so that each half gets a full run of the power. With exponent 3,
    // t = 0.25 gives 0.5 * 0.125 = 0.0625 and t = 0.75 gives 0.5 * (2 - 0.125) = 0.9375.
    const float u = 2 * t;
    return 0.5f * (u < 1 ? Power<kExponent>(u) : 2 - Power<kExponent>(2 - u));
}

/// The height of the unit circle.
float Arc(float x) {
    // Gives NaN once x leaves -1..1, so `circEaseIn` holds for t in -1..1 and `circEaseOut` for t
    // in 0..2.
    return std::sqrt(1 - x * x);
}

/// A wave that is at its lowest at 0.
float Swing(float t, float period) {
    // The shift by a quarter period gives sin(-pi / 2) = -1 at 0. With a period of 0.3 the wave
    // crosses zero at 0.075 and peaks at 0.15. The period must not be 0.
    return std::sin((t - period / 4) * kTwoPi / period);
}

}  // namespace

float Tween::tweenTo(float t, TweenType type) {
    switch (type) {
        case TweenType::Linear: return linear(t);
        case TweenType::Sine_EaseIn: return sineEaseIn(t);
        case TweenType::Sine_EaseOut: return sineEaseOut(t);
        case TweenType::Quad_EaseIn: return quadEaseIn(t);
        case TweenType::Quad_EaseOut: return quadEaseOut(t);
        case TweenType::Quad_EaseInOut: return quadEaseInOut(t);
        case TweenType::Cubic_EaseIn: return cubicEaseIn(t);
        case TweenType::Cubic_EaseOut: return cubicEaseOut(t);
        case TweenType::Cubic_EaseInOut: return cubicEaseInOut(t);
        case TweenType::Quart_EaseIn: return quartEaseIn(t);
        case TweenType::Quart_EaseOut: return quartEaseOut(t);
        case TweenType::Quart_EaseInOut: return quartEaseInOut(t);
        case TweenType::Quint_EaseIn: return quintEaseIn(t);
        case TweenType::Quint_EaseOut: return quintEaseOut(t);
        case TweenType::Quint_EaseInOut: return quintEaseInOut(t);
        case TweenType::Expo_EaseIn: return expoEaseIn(t);
        case TweenType::Expo_EaseOut: return expoEaseOut(t);
        case TweenType::Expo_EaseInOut: return expoEaseInOut(t);
        case TweenType::Circ_EaseIn: return circEaseIn(t);
        case TweenType::Circ_EaseOut: return circEaseOut(t);
        case TweenType::Circ_EaseInOut: return circEaseInOut(t);
        case TweenType::Elastic_EaseIn: return elasticEaseIn(t, kElasticPeriod);
        case TweenType::Elastic_EaseOut: return elasticEaseOut(t, kElasticPeriod);
        case TweenType::Elastic_EaseInOut: return elasticEaseInOut(t, kElasticPeriod);
        case TweenType::Back_EaseIn: return backEaseIn(t);
        case TweenType::Back_EaseOut: return backEaseOut(t);
        case TweenType::Back_EaseInOut: return backEaseInOut(t);
        case TweenType::Bounce_EaseIn: return bounceEaseIn(t);
        case TweenType::Bounce_EaseOut: return bounceEaseOut(t);
        case TweenType::Bounce_EaseInOut: return bounceEaseInOut(t);
        // `Sine_EaseInOut` has no case of its own and is served here, together with `None` and
        // `TWEEN_EASING_MAX`.
        default: return sineEaseInOut(t);
    }
}

float Tween::sineEaseIn(float t) {
    return 1 - std::cos(t * kHalfPi);
}

float Tween::sineEaseOut(float t) {
    return std::sin(t * kHalfPi);
}

float Tween::sineEaseInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float Tween::quadEaseIn(float t) {
    return t * t;
}

float Tween::quadEaseOut(float t) {
    return -t * (t - 2);
}

float Tween::quadEaseInOut(float t) {
    const float u = 2 * t;
    // The second branch equals 1 - 0.5 * (2 - u)^2: t = 0.75 gives u = 1.5 and 0.875.
    return u < 1 ? 0.5f * u * u : -0.5f * ((u - 1) * (u - 3) - 1);
}

float Tween::cubicEaseIn(float t) {
    return Power<3>(t);
}

float Tween::cubicEaseOut(float t) {
    return PowerOut<3>(t);
}

float Tween::cubicEaseInOut(float t) {
    return PowerInOut<3>(t);
}

float Tween::quartEaseIn(float t) {
    return Power<4>(t);
}

float Tween::quartEaseOut(float t) {
    return PowerOut<4>(t);
}

float Tween::quartEaseInOut(float t) {
    return PowerInOut<4>(t);
}

float Tween::quintEaseIn(float t) {
    return Power<5>(t);
}

float Tween::quintEaseOut(float t) {
    return PowerOut<5>(t);
}

float Tween::quintEaseInOut(float t) {
    return PowerInOut<5>(t);
}

float Tween::expoEaseIn(float t) {
    // The power is still 2^-10, about 0.001, at t = 0, so the start is given apart.
    return t == 0 ? 0 : std::exp2(10 * (t - 1)) - 0.001f;
}

float Tween::expoEaseOut(float t) {
    // Without the test the curve would end at 1 - 2^-10 instead of 1.
    return t == 1 ? 1 : 1 - std::exp2(-10 * t);
}

float Tween::expoEaseInOut(float t) {
    // Here u runs from -1 to 1, and both halves give 0.5 at u = 0.
    const float u = 2 * t - 1;
    return u < 0 ? 0.5f * std::exp2(10 * u) : 0.5f * (2 - std::exp2(-10 * u));
}

float Tween::circEaseIn(float t) {
    return 1 - Arc(t);
}

float Tween::circEaseOut(float t) {
    return Arc(t - 1);
}

float Tween::circEaseInOut(float t) {
    const float u = 2 * t;
    return u < 1 ? -0.5f * (Arc(u) - 1) : 0.5f * (Arc(u - 2) + 1);
}

float Tween::elasticEaseIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    return -std::exp2(10 * (t - 1)) * Swing(t - 1, period);
}

float Tween::elasticEaseOut(float t, float period) {
    // The wave fades with 2^(-10t), which is not yet 0 at t = 1, so the end is pinned. With a
    // period of 0.3 the first peak lies at t = 0.15: 2^-1.5 + 1, about 1.35.
    if (t == 0 || t == 1) return t;
    return std::exp2(-10 * t) * Swing(t, period) + 1;
}

float Tween::elasticEaseInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float u = 2 * t - 1;
    return u < 0 ? -0.5f * std::exp2(10 * u) * Swing(u, period) : 0.5f * std::exp2(-10 * u) * Swing(u, period) + 1;
}

float Tween::backEaseIn(float t) {
    // The bracket is negative while t is below about 0.63, which makes the dip, and is 1 at t = 1.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Tween::backEaseOut(float t) {
    return 1 - backEaseIn(1 - t);
}

float Tween::backEaseInOut(float t) {
    const auto half = [](float u) { return 0.5f * u * u * ((kInOutOvershoot + 1) * u - kInOutOvershoot); };
    const float u = 2 * t;
    return u < 1 ? half(u) : 1 - half(2 - u);
}

float Tween::bounceTime(float t) {
    // A parabola whose lowest point is `height`, at `apex`. As 7.5625 is 2.75 squared,
    // neighbouring arcs meet at 1: at t = 2 / 2.75 the second gives 0.5^2 + 0.75 = 1, and so does
    // the third.
    const auto bounce = [t](float apex, float height) { return 7.5625f * (t - apex) * (t - apex) + height; };
    // The thresholds are doubles: rounded to floats, they would move the first seam.
    if (t < 1 / 2.75) return bounce(0, 0);
    if (t < 2 / 2.75) return bounce(0.54545456f, 0.75f);
    if (t < 2.5 / 2.75) return bounce(0.8181818f, 0.9375f);
    return bounce(0.95454544f, 0.984375f);
}

float Tween::bounceEaseIn(float t) {
    return 1 - bounceTime(1 - t);
}

float Tween::bounceEaseOut(float t) {
    return bounceTime(t);
}

float Tween::bounceEaseInOut(float t) {
    return t < 0.5f ? 0.5f * bounceEaseIn(2 * t) : 0.5f * bounceTime(2 * t - 1) + 0.5f;
}

float Tween::easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float Tween::easeOut(float t, float rate) {
    // The inverse of `easeIn`, not its mirror image: with rate 2, 0.5 eases in to 0.25, and 0.25
    // eases out to 0.5. The rate must not be 0.
    return std::pow(t, 1 / rate);
}

float Tween::easeInOut(float t, float rate) {
    const float u = 2 * t;
    return u < 1 ? 0.5f * std::pow(u, rate) : 1 - 0.5f * std::pow(2 - u, rate);
}

float Tween::bezieratFunction(float a, float b, float c, float d, float t) {
    // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so `b` and `c` pull
    // the curve without its having to pass through them.
    const float s = 1 - t;
    return Power<3>(s) * a + 3 * t * (s * s) * b + 3 * (t * t) * s * c + Power<3>(t) * d;
}

}  // namespace vyr
