// The skins of characters and items. They keep their painted colours even in the dark, which is the "Unlit" of their
// names, and the scene's light and fog are laid over that.

@shader "S5/Character/Unlit/Texture"
@shader "S5/Character/Unlit/Transparent" TRANSPARENT
@shader "S5/Character/Etc/Unlit_Transparent" TRANSPARENT ALPHA_TEXTURE

@texture _MainTex white
@color _Color 1 1 1 1
// The brightness, which a hit raises for a moment.
@float _intensity 1
// How much of the skin has burnt away, from 0 to 1.
@float _Amount 0
@if ALPHA_TEXTURE
@texture _AlphaTex white
@end

@common
varying vec3 vRestPosition;

#ifdef FRAGMENT
const float kGlowingEdge = 0.12;

// Smooth blotches from 0 to 1, which stay on the skin as it moves.
float Blotches(vec3 p) {
    p *= 9.0;
    p += 1.3 * sin(p.yzx * 1.7);
    return 0.5 + 0.16 * (sin(p.x) + sin(p.y * 1.3) + sin(p.z * 0.9));
}

// Drops what has burnt away, and gives how strongly the rest glows.
float Dissolve() {
    if (_Amount <= 0.0) return 0.0;
    float left = Blotches(vRestPosition) - _Amount;
    if (left < 0.0) discard;
    return 1.0 - min(left / kGlowingEdge, 1.0);
}
#endif

@vertex
void main() {
    StandardVertex();
    vRestPosition = aPosition.xyz;
}

@if TRANSPARENT
@queue Transparent
// Depth first, so that a fading character does not show its own far side.
@pass
@colormask None
@fragment
void main() {
    Dissolve();
    float alpha = texture(_MainTex, vUv).a;
#ifdef ALPHA_TEXTURE
    alpha *= texture(_AlphaTex, vUv).r;
#endif
    if (alpha < 0.99 || _Color.a < 0.01) discard;
    fragColor = vec4(0.0);
}

@pass
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@end

@fragment
// Portraits are taken far below the world, and look the same whatever its weather.
const float kPortraitCeiling = -1500.0;

void main() {
    float glow = Dissolve();
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
#ifdef ALPHA_TEXTURE
    color.a *= texture(_AlphaTex, vUv).r;
#endif
#ifndef TRANSPARENT
    color.a = 1.0;
#endif

    // A soft lamp above the viewer's left shoulder, and a rim that lifts the outline off the background.
    vec3 normal = dot(vNormal, vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    vec3 toViewer = normalize(uCameraPosition - vWorldPosition);
    vec3 toLamp = normalize(toViewer + 0.5 * cross(vec3(0.0, 1.0, 0.0), toViewer) + vec3(0.0, 0.7, 0.0));
    float lamp = 0.76 + 0.34 * dot(normal, toLamp);
    float rim = 0.16 * pow(1.0 - abs(dot(normal, toViewer)), 3.0);

    bool isPortrait = vWorldPosition.y < kPortraitCeiling;
    vec3 light = vec3(lamp);
    if (!isPortrait && uLightCount > 0) light = 0.42 * light + 0.62 * Lighting(vWorldPosition, normal);
    vec3 lit = (color.rgb + rim) * light * _intensity + glow * vec3(1.0, 0.55, 0.15);
    fragColor = vec4(isPortrait ? lit : ApplyFog(lit), color.a);
}
