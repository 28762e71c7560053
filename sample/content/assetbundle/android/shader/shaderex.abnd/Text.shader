// Text in a dynamic font, whose texture holds only coverage.

@shader "Unlit/Text"
@shader "Hidden/Unlit/Text 1" CLIPS=1
@shader "Hidden/Unlit/Text 2" CLIPS=2
@shader "Hidden/Unlit/Text 3" CLIPS=3
@shader "Hidden/Unlit/Text 4" CLIPS=4
@shader "Hidden/Unlit/Text (TextureClip)" CLIPS=4 MASK

@texture _MainTex white
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@vertex
void main() { WidgetVertex(); }

@fragment
void main() { fragColor = Tinted(vec4(1.0, 1.0, 1.0, texture(_MainTex, vUv).a)); }

@include "widget.glsl"
