// Turns an oval of the picture: fully at its centre (`_CenterRadius.xy`), and not at all at its radii (`.zw`).
@shader "S5/ScreenEffect/Twirt_Effect_Shader"

@texture _MainTex
@vector _CenterRadius 0.5 0.5 0.3 0.3

@fragment
uniform mat4 _RotationMatrix;

void main() {
    vec2 offset = vUv - _CenterRadius.xy;
    vec2 turned = mat2(_RotationMatrix) * offset;
    float calm = smoothstep(0.0, 1.0, length(offset / _CenterRadius.zw));
    fragColor = texture(_MainTex, _CenterRadius.xy + mix(turned, offset, calm));
}
