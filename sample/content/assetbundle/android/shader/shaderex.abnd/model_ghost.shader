// The ghost behind the main role. The trail keeps the colours of where the role has been; its alpha is 1 where the
// role is now, and falls with age elsewhere. The client calls the passes by their numbers.

@shader "S5/ModelEffect/MotionBlur"

@texture _MainTex clear
@texture _PreviousTex clear
@texture _AccumulationTex clear
// How long the trail lasts, from 0 to 1.
@float _MotionBlurAmount 0.5
@float _Intensity 4
// How far the world has slid over the screen since the last frame, in 55ths of the screen.
@float _CameraXOffset 0
@float _CameraYOffset 0

// 0: the whole picture, blurred with the one before.
@pass
@fragment
void main() { fragColor = mix(texture(_MainTex, vUv), texture(_PreviousTex, vUv), _MotionBlurAmount); }

// 1: the role's picture over the aged trail, which is moved so that it stays where it is in the world.
@pass
@fragment
void main() {
    vec4 role = texture(_MainTex, vUv);
    vec2 before = vUv + vec2(_CameraXOffset, _CameraYOffset) / 55.0;
    vec4 trail = before == clamp(before, 0.0, 1.0) ? texture(_PreviousTex, before) : vec4(0.0);
    // The subtraction takes the last of it, which rounding to 8 bits would keep for ever.
    trail.a = max(trail.a * mix(0.65, 0.95, _MotionBlurAmount) - 0.01, 0.0);
    fragColor = role.a > 0.5 ? vec4(role.rgb, 1.0) : trail;
}

// 2: a plain copy.
@pass
@fragment
void main() { fragColor = texture(_MainTex, vUv); }

// 3: the trail over the camera's picture, except on the role itself.
@pass
@fragment
void main() {
    vec4 scene = texture(_MainTex, vUv);
    vec4 trail = texture(_AccumulationTex, vUv);
    float cover = trail.a > 0.98 ? 0.0 : min(trail.a * _Intensity * 0.16, 1.0);
    fragColor = vec4(mix(scene.rgb, trail.rgb + 0.15, cover), scene.a);
}

// 4: clears.
@pass
@fragment
void main() { fragColor = vec4(0.0); }
