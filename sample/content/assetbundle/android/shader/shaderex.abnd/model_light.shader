// The pool of light that a projector above a model casts. It multiplies what is there, so surfaces keep their colours.

@shader "S5/ModelEffect/ProjectorLight"

// The shape of the pool, and its strength from the projector (left) to the far plane (right).
@texture _ShadowTex white
@texture _FalloffTex white
@float _Intensity 1

@blend DstColor One
@colormask RGB
@zwrite Off
@offset -1 -1

@fragment
void main() {
    vec3 place = ProjectorCoords();
    if (place != clamp(place, 0.0, 1.0)) discard;
    vec4 pool = texture(_ShadowTex, place.xy);
    float falloff = texture(_FalloffTex, vec2(place.z, 0.5)).a;
    fragColor = vec4(pool.rgb * pool.a * falloff * _Intensity * FogVisibility(), 1.0);
}
