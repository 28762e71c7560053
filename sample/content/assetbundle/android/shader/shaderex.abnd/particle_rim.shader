// A shell, such as a shield's: clear where it faces the camera, and glowing towards its outline.
@shader "S5/Particles/TransparentRim"

@queue Transparent
@tag IgnoreProjector True
@texture _MainTex white
@color _RimColor 0.4 0.7 1 1
@float _RimPower 2

@blend SrcAlpha One
@zwrite Off

@fragment
void main() {
    float facing = abs(dot(normalize(vNormal), normalize(uCameraPosition - vWorldPosition)));
    float rim = pow(max(1.0 - facing, 0.0001), _RimPower);
    vec4 color = texture(_MainTex, vUv) * vColor * _RimColor;
    fragColor = vec4(color.rgb, color.a * rim * FogVisibility());
}
