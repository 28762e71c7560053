#pragma once

namespace vyr {

enum class TweenType {
    None = -1,
    Linear,
    Sine_EaseIn,
    Sine_EaseOut,
    Sine_EaseInOut,
    Quad_EaseIn,
    Quad_EaseOut,
    Quad_EaseInOut,
    Cubic_EaseIn,
    Cubic_EaseOut,
    Cubic_EaseInOut,
    Quart_EaseIn,
    Quart_EaseOut,
    Quart_EaseInOut,
    Quint_EaseIn,
    Quint_EaseOut,
    Quint_EaseInOut,
    Expo_EaseIn,
    Expo_EaseOut,
    Expo_EaseInOut,
    Circ_EaseIn,
    Circ_EaseOut,
    Circ_EaseInOut,
    Elastic_EaseIn,
    Elastic_EaseOut,
    Elastic_EaseInOut,
    Back_EaseIn,
    Back_EaseOut,
    Back_EaseInOut,
    Bounce_EaseIn,
    Bounce_EaseOut,
    Bounce_EaseInOut,
    TWEEN_EASING_MAX = 10000,
};

/// Easing curves: from a time `t` in 0..1 to a progress in 0..1, which the back and elastic curves overshoot.
/// Times outside that range go through the same formulas.
class Tween {
public:
    /// The elastic curves get a period of 0.3. A type that names no curve gives `sineEaseInOut`.
    static float tweenTo(float t, TweenType type);

    static float linear(float t) { return t; }
    static float sineEaseIn(float t);
    static float sineEaseOut(float t);
    static float sineEaseInOut(float t);
    static float quadEaseIn(float t);
    static float quadEaseOut(float t);
    static float quadEaseInOut(float t);
    static float cubicEaseIn(float t);
    static float cubicEaseOut(float t);
    static float cubicEaseInOut(float t);
    static float quartEaseIn(float t);
    static float quartEaseOut(float t);
    static float quartEaseInOut(float t);
    static float quintEaseIn(float t);
    static float quintEaseOut(float t);
    static float quintEaseInOut(float t);
    static float expoEaseIn(float t);
    static float expoEaseOut(float t);
    static float expoEaseInOut(float t);
    static float circEaseIn(float t);
    static float circEaseOut(float t);
    static float circEaseInOut(float t);
    static float elasticEaseIn(float t, float period);
    static float elasticEaseOut(float t, float period);
    static float elasticEaseInOut(float t, float period);
    static float backEaseIn(float t);
    static float backEaseOut(float t);
    static float backEaseInOut(float t);
    static float bounceEaseIn(float t);
    static float bounceEaseOut(float t);
    static float bounceEaseInOut(float t);
    static float bounceTime(float t);

    static float quadraticIn(float t) { return quadEaseIn(t); }
    static float quadraticOut(float t) { return quadEaseOut(t); }
    static float quadraticInOut(float t) { return quadEaseInOut(t); }

    // Powers of the time.
    static float easeIn(float t, float rate);
    static float easeOut(float t, float rate);
    static float easeInOut(float t, float rate);

    /// The cubic Bézier curve from `a` to `d`.
    static float bezieratFunction(float a, float b, float c, float d, float t);
};

}  // namespace vyr
