// One step of a texture widget's blur, along the offset in _Parameter.xy. When the picture is being made smaller the
// two are opposite and count its pixels; otherwise they are shares of its size.

@shader "Hidden/Blur Behind/Blur"

@texture _MainTex white
@vector _Parameter 0 0 0 0
@zwrite Off
@ztest Always
@cull Off

@fragment
// Clamped by hand: the source may be set to repeat.
vec4 At(vec2 offset) {
    vec2 margin = 0.5 * _MainTex_TexelSize.xy;
    return texture(_MainTex, clamp(vUv + offset, margin, 1.0 - margin));
}

void main() {
    vec2 step = _Parameter.xy;
    if (step.x == -step.y && fwidth(vUv.x) > 1.5 * _MainTex_TexelSize.x) {
        step *= _MainTex_TexelSize.xy;
        fragColor = (At(step) + At(-step) + At(step * vec2(1.0, -1.0)) + At(step * vec2(-1.0, 1.0))) * 0.25;
    } else {
        fragColor = At(vec2(0.0)) * 0.26 + (At(step * 0.5) + At(step * -0.5)) * 0.22 + (At(step) + At(-step)) * 0.15;
    }
}
