// Pictures whose colours are multiplied by their alpha already.

@shader "Unlit/Premultiplied Colored"
@shader "Hidden/Unlit/Premultiplied Colored 1" CLIPS=1
@shader "Hidden/Unlit/Premultiplied Colored 2" CLIPS=2
@shader "Hidden/Unlit/Premultiplied Colored 3" CLIPS=3
@shader "Hidden/Unlit/Premultiplied Colored 4" CLIPS=4
@shader "Hidden/Unlit/Premultiplied Colored (TextureClip)" CLIPS=4 MASK
@shader "Unlit/Premultiplied Colored_Gray" GRAY
@shader "Hidden/Unlit/Premultiplied Colored_Gray 1" GRAY CLIPS=1
@shader "Hidden/Unlit/Premultiplied Colored_Gray 2" GRAY CLIPS=2
@shader "Hidden/Unlit/Premultiplied Colored_Gray 3" GRAY CLIPS=3
@shader "Hidden/Unlit/Premultiplied Colored_Gray 4" GRAY CLIPS=4
@shader "Hidden/Unlit/Premultiplied Colored_Gray (TextureClip)" GRAY CLIPS=4 MASK

@texture _MainTex white
@blend One OneMinusSrcAlpha

@vertex
void main() { WidgetVertex(); }

@fragment
void main() {
    fragColor = Tinted(texture(_MainTex, vUv));
    fragColor.rgb *= Clip();
}

@include "widget.glsl"
