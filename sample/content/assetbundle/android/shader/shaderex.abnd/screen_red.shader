// `_RedScreen` over the picture, as strongly as `_Speed` says.
@shader "S5/ScreenEffect/RedScreen_Effect_Shader"

@texture _MainTex
@texture _RedScreen clear
@float _Speed 0

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    vec4 red = texture(_RedScreen, vUv);
    fragColor = vec4(mix(color.rgb, red.rgb, red.a * _Speed), color.a);
}
