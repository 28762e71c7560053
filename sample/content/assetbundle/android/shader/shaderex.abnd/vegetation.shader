// Plants in the global wind. A vertex sways by its colour's alpha, so paint roots 0 and tips 1. Leaves are cut out by
// the texture's alpha, and with a `_Flutter` above 0 the texture trembles on them.
@shader "Sample/Vegetation"

@queue AlphaTest
@texture _MainTex white
@color _Color 1 1 1 1
@float _Cutoff 0.5
@float _Flutter 0
@cull Off

@vertex
uniform vec4 _Wind_VertexColor;
uniform vec4 _Wind_UV;
uniform float _Branch_Amp;
uniform float _Detail_Amp;

void main() {
    vec3 position = WorldPosition();
    float ripple = sin(position.x + position.z + uTime * 3.0) * _Wind_VertexColor.w;
    StandardVertex(position + (_Wind_VertexColor.xyz * _Branch_Amp + ripple * _Detail_Amp) * aColor.a);
    vUv += _Wind_UV.xz * _Flutter * aColor.a;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv) * _Color;
    if (color.a < _Cutoff) discard;
    fragColor = vec4(ApplyFog(color.rgb * vColor.rgb * SceneLight()), 1.0);
}
