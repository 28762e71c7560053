// A rush towards the middle of the picture.
@shader "S5/ScreenEffect/MotionBlurScreen_Effect_Shader"

@texture _MainTex
@texture _BlurTex
@float _SampleDist 0.26
@float _SampleStrength 2.94

// 0: smears along the line to the middle, over half of `_SampleDist` of its length.
@pass
@fragment
const int kSamples = 12;

void main() {
    vec2 stride = (0.5 - vUv) * _SampleDist * 0.5 / float(kSamples);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) sum += texture(_MainTex, vUv + stride * float(i));
    fragColor = sum / float(kSamples);
}

// 1: keeps the middle sharp, and shows more of the smear further out.
@pass
@fragment
void main() {
    float smear = clamp(distance(vUv, vec2(0.5)) * _SampleStrength, 0.0, 1.0);
    fragColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), smear);
}
