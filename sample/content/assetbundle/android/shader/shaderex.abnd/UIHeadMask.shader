// A portrait: what its camera drew, cut out where it drew nothing.

@shader "S5/UI/UIHeadMask"
@shader "Hidden/S5/UI/UIHeadMask 1" CLIPS=1
@shader "Hidden/S5/UI/UIHeadMask 2" CLIPS=2
@shader "Hidden/S5/UI/UIHeadMask 3" CLIPS=3
@shader "Hidden/S5/UI/UIHeadMask 4" CLIPS=4
@shader "Hidden/S5/UI/UIHeadMask (TextureClip)" CLIPS=4 MASK
@shader "S5/UI/UIHeadMask_Gray" GRAY
@shader "Hidden/S5/UI/UIHeadMask_Gray 1" GRAY CLIPS=1
@shader "Hidden/S5/UI/UIHeadMask_Gray 2" GRAY CLIPS=2
@shader "Hidden/S5/UI/UIHeadMask_Gray 3" GRAY CLIPS=3
@shader "Hidden/S5/UI/UIHeadMask_Gray 4" GRAY CLIPS=4
@shader "Hidden/S5/UI/UIHeadMask_Gray (TextureClip)" GRAY CLIPS=4 MASK

@texture _MainTex clear
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@vertex
void main() { WidgetVertex(); }

@fragment
void main() {
    // The model's edge is mixed with the transparent black behind it; dividing takes that dark rim out again.
    vec4 picture = texture(_MainTex, vUv);
    fragColor = Tinted(vec4(min(picture.rgb / max(picture.a, 0.004), 1.0), picture.a));
}

@include "widget.glsl"
