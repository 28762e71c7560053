// Text in a dynamic font, over a black copy that lies _ShadowOffset pixels to the right and down.

@shader "Unlit/Text shadow"
@shader "Hidden/Unlit/Text shadow 1" CLIPS=1
@shader "Hidden/Unlit/Text shadow 2" CLIPS=2
@shader "Hidden/Unlit/Text shadow 3" CLIPS=3
@shader "Hidden/Unlit/Text shadow 4" CLIPS=4
@shader "Hidden/Unlit/Text shadow (TextureClip)" CLIPS=4 MASK

@texture _MainTex white
@float _ShadowOffset 1
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@include "widget.glsl"

@fragment
void main() { fragColor = Tinted(vec4(1.0, 1.0, 1.0, texture(_MainTex, vUv).a)); }

@pass
@vertex
void main() {
    WidgetVertex();
    vColor.rgb = vec3(0.0);
    gl_Position.xy += vec2(2.0, -2.0) * _ShadowOffset / uViewportSize * gl_Position.w;
}

@pass
@vertex
void main() { WidgetVertex(); }
