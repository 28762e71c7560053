// Darkens the ground by the silhouette of the character's shadow.

@shader "S5/ModelEffect/ProjectorMultiply"

@texture _ShadowTex black
// From left to right, the shadow's strength from the model's feet to the end of its reach.
@texture _FalloffTex white
// What the ground is multiplied by in full shadow.
@color _Color 0.5 0.5 0.5 1
@float _OffsetX 0
@float _OffsetY 0

@blend DstColor Zero
@colormask RGB
@zwrite Off
@offset -1 -1

@fragment
float Silhouette(vec2 uv) {
    vec2 reach = 0.75 * _ShadowTex_TexelSize.xy;
    return 0.25 * (texture(_ShadowTex, uv + reach).r + texture(_ShadowTex, uv - reach).r +
                   texture(_ShadowTex, uv + vec2(reach.x, -reach.y)).r +
                   texture(_ShadowTex, uv - vec2(reach.x, -reach.y)).r);
}

void main() {
    vec3 place = ProjectorCoords();
    vec2 uv = place.xy + vec2(_OffsetX, _OffsetY);
    vec2 fromEdge = min(uv, 1.0 - uv);
    // The box begins at the middle of the feet, so the shadow reaches a little before it, to meet their soles.
    float inside = smoothstep(0.0, 0.02, min(fromEdge.x, fromEdge.y)) * smoothstep(-0.05, -0.01, place.z) *
                   step(place.z, 1.0);
    float shade = Silhouette(uv) * inside * texture(_FalloffTex, vec2(place.z, 0.5)).r * FogVisibility();
    fragColor = vec4(mix(vec3(1.0), _Color.rgb, shade), 1.0);
}
