// Particles, lines, trails and effect meshes: the texture times the vertex colour times the tint.
@shader "S5/Particles/Additive"
@shader "S5/Particles/AlphaBlended" BLENDED
@shader "S5/Particles/UVScroll/Additive" SCROLL
@shader "S5/Particles/UVScroll/AdditiveMeshRenderer" SCROLL CLIP

@queue Transparent
@tag IgnoreProjector True
@texture _MainTex white
@color _TintColor 1 1 1 1
@if SCROLL
@vector _Scroll 0 0 0 0
@float _Fancy 1
@end
@if CLIP
@vector _Area -1e9 -1e9 1e9 1e9
@end

@if BLENDED
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@else
@blend SrcAlpha One
@end
@zwrite Off
@cull Off

@fragment
void main() {
    vec2 uv = vUv;
#ifdef SCROLL
    // `_Scroll` is in textures a second; `_Fancy` 0 holds the texture still.
    uv += fract(_Scroll.xy * uTime) * _Fancy;
#endif
    vec4 color = texture(_MainTex, uv) * vColor * _TintColor;
#ifdef CLIP
    // `_Area` is a rectangle of the world: the least x and y, then the greatest.
    vec2 inside = step(_Area.xy, vWorldPosition.xy) * step(vWorldPosition.xy, _Area.zw);
    color.a *= inside.x * inside.y;
#endif
#ifdef BLENDED
    fragColor = vec4(ApplyFog(color.rgb), color.a);
#else
    // Added light fades in the fog; it does not take the fog's colour.
    fragColor = vec4(color.rgb, color.a * FogVisibility());
#endif
}
