// Text in a bitmap font. A glyph's channel arrives as 10 times its number in the horizontal texture coordinate, and
// boldness as 5 more.

@shader "Unlit/Bitmap Font"
@shader "Hidden/Unlit/Bitmap Font 1" CLIPS=1
@shader "Hidden/Unlit/Bitmap Font 2" CLIPS=2
@shader "Hidden/Unlit/Bitmap Font 3" CLIPS=3
@shader "Hidden/Unlit/Bitmap Font 4" CLIPS=4
@shader "Hidden/Unlit/Bitmap Font (TextureClip)" CLIPS=4 MASK

@texture _MainTex white
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@vertex
flat out int vChannel;
flat out float vThickening;

void main() {
    WidgetVertex();
    int code = int((aUv.x + 2.0) / 5.0);
    vUv.x -= float(code) * 5.0;
    vChannel = code / 2;
    vThickening = float(code % 2) * 0.5 * _MainTex_TexelSize.x;
}

@fragment
flat in int vChannel;
flat in float vThickening;

void main() {
    vec2 reach = vec2(vThickening, 0.0);
    vec4 left = texture(_MainTex, vUv - reach), right = texture(_MainTex, vUv + reach);
    vec4 picture = left.a > right.a ? left : right;
    if (vChannel > 0) picture = vec4(1.0, 1.0, 1.0, max(left, right)[min(vChannel, 4) - 1]);
    if (vThickening > 0.0) picture.a *= 2.0 - picture.a;
    fragColor = Tinted(picture);
}

@include "widget.glsl"
