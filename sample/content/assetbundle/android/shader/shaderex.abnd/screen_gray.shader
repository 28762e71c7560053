// The picture in gray. A fade moves `_GrayPercent`, and makes lightning of it by an `_intensity` above 1.
@shader "S5/ScreenEffect/GrayScreen_Effect_Shader"

@texture _MainTex
@float _GrayPercent 1
@float _intensity 1

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    fragColor = vec4(mix(color.rgb, vec3(Luminance(color.rgb) * _intensity), _GrayPercent), color.a);
}
