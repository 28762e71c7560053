// The mean of a disc around each pixel. `_Radius` is a share of the picture's height.
@shader "S5/ScreenEffect/BlurScreen_Effect_Shader"

@texture _MainTex
@float _Radius 0.008

@fragment
const int kSamples = 16;
const float kGoldenAngle = 2.39996;

void main() {
    vec2 reach = _Radius * _MainTex_TexelSize.w * _MainTex_TexelSize.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        // A spiral that covers the disc evenly.
        float turn = float(i) * kGoldenAngle;
        float outward = sqrt((float(i) + 0.5) / float(kSamples));
        sum += texture(_MainTex, vUv + vec2(cos(turn), sin(turn)) * outward * reach);
    }
    fragColor = sum / float(kSamples);
}
