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

/// Easing curves: from a time in 0..1 to a progress in 0..1, which the back and elastic curves overshoot.
/// Times outside that range go through the same formulas.
class Tween {
public:
    /// The elastic curves get a period of 0.3. A type that names no curve gives `sineEaseInOut`.
    static float tweenTo(float time, TweenType type);

    static float linear(float time) { return time; }
    static float sineEaseIn(float time);
    static float sineEaseOut(float time);
    static float sineEaseInOut(float time);
    static float quadEaseIn(float time);
    static float quadEaseOut(float time);
    static float quadEaseInOut(float time);
    static float cubicEaseIn(float time);
    static float cubicEaseOut(float time);
    static float cubicEaseInOut(float time);
    static float quartEaseIn(float time);
    static float quartEaseOut(float time);
    static float quartEaseInOut(float time);
    static float quintEaseIn(float time);
    static float quintEaseOut(float time);
    static float quintEaseInOut(float time);
    static float expoEaseIn(float time);
    static float expoEaseOut(float time);
    static float expoEaseInOut(float time);
    static float circEaseIn(float time);
    static float circEaseOut(float time);
    static float circEaseInOut(float time);
    static float elasticEaseIn(float time, float period);
    static float elasticEaseOut(float time, float period);
    static float elasticEaseInOut(float time, float period);
    static float backEaseIn(float time);
    static float backEaseOut(float time);
    static float backEaseInOut(float time);
    static float bounceEaseIn(float time);
    static float bounceEaseOut(float time);
    static float bounceEaseInOut(float time);
    static float bounceTime(float time);

    static float quadraticIn(float time) { return quadEaseIn(time); }
    static float quadraticOut(float time) { return quadEaseOut(time); }
    static float quadraticInOut(float time) { return quadEaseInOut(time); }

    // Powers of the time.
    static float easeIn(float time, float rate);
    static float easeOut(float time, float rate);
    static float easeInOut(float time, float rate);

    /// The cubic Bézier curve from `a` to `d`.
    static float bezieratFunction(float a, float b, float c, float d, float t);
};

}  // namespace vyr
