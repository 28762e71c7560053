// Sprites and textures.

@shader "Unlit/Transparent Colored"
@shader "Hidden/Unlit/Transparent Colored 1" CLIPS=1
@shader "Hidden/Unlit/Transparent Colored 2" CLIPS=2
@shader "Hidden/Unlit/Transparent Colored 3" CLIPS=3
@shader "Hidden/Unlit/Transparent Colored 4" CLIPS=4
@shader "Hidden/Unlit/Transparent Colored (TextureClip)" CLIPS=4 MASK
@shader "Unlit/Transparent Colored_Gray" GRAY
@shader "Hidden/Unlit/Transparent Colored_Gray 1" GRAY CLIPS=1
@shader "Hidden/Unlit/Transparent Colored_Gray 2" GRAY CLIPS=2
@shader "Hidden/Unlit/Transparent Colored_Gray 3" GRAY CLIPS=3
@shader "Hidden/Unlit/Transparent Colored_Gray 4" GRAY CLIPS=4
@shader "Hidden/Unlit/Transparent Colored_Gray (TextureClip)" GRAY CLIPS=4 MASK

@texture _MainTex white
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@vertex
void main() { WidgetVertex(); }

@fragment
void main() { fragColor = Tinted(texture(_MainTex, vUv)); }

@include "widget.glsl"
