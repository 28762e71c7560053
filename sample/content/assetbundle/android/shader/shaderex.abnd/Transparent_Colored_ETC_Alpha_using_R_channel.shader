// Pictures whose alpha is the red of a second texture, in either slot.

@shader "S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel"
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel 1" CLIPS=1
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel 2" CLIPS=2
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel 3" CLIPS=3
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel 4" CLIPS=4
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel (TextureClip)" CLIPS=4 MASK
@shader "S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray" GRAY
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray 1" GRAY CLIPS=1
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray 2" GRAY CLIPS=2
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray 3" GRAY CLIPS=3
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray 4" GRAY CLIPS=4
@shader "Hidden/S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel_Gray (TextureClip)" GRAY CLIPS=4 MASK

@texture _MainTex white
@texture _AlphaTex white
@texture _AlphaTex2 white
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

@vertex
void main() { WidgetVertex(); }

@fragment
void main() {
    vec4 picture = texture(_MainTex, vUv);
    picture.a *= texture(_AlphaTex, vUv).r * texture(_AlphaTex2, vUv).r;
    fragColor = Tinted(picture);
}

@include "widget.glsl"
