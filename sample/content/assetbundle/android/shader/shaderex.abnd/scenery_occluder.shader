// Scenery that may stand between the camera and the main role, in the two forms between which the client switches it.
// "Unlit" is for the lamps: it takes its light map if it has one, and the fog.

@shader "S5/Scene/Unlit/Texture"
@shader "S5/Scene/Etc/TransparentDiffuse2" TRANSPARENT

@texture _MainTex white
@color _Color 1 1 1 1

@if TRANSPARENT
@queue Transparent
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@end

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
#ifndef TRANSPARENT
    color.a = 1.0;
#endif
    fragColor = vec4(ApplyFog(color.rgb * Lightmap()), color.a);
}
