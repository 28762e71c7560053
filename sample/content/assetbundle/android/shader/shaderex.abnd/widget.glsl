// What the shaders of widgets share: their state, `WidgetVertex()` and `Clip()`.
// CLIPS is the number of nested panels that clip; with MASK the innermost does so by a texture.

@queue Transparent
@tag IgnoreProjector True
@zwrite Off
@cull Off

@if CLIPS
@vector _ClipRange0 0 0 0 0
@vector _ClipRange1 0 0 0 0
@vector _ClipRange2 0 0 0 0
@vector _ClipRange4 0 0 0 0
@vector _ClipArgs0 1 1 0 1
@vector _ClipArgs1 1 1 0 1
@vector _ClipArgs2 1 1 0 1
@vector _ClipArgs3 1 1 0 1
@end
@if MASK
@texture _ClipTex white
@end

@common
#ifdef CLIPS
// The place in each clip area, which runs from -1 to 1.
varying vec4 vInnerClips;
varying vec4 vOuterClips;
#endif

#ifdef VERTEX
vec2 PlaceInClip(vec4 range, vec4 args) {
    return mat2(args.w, args.z, -args.z, args.w) * aPosition.xy * range.zw + range.xy;
}

void WidgetVertex() {
    vUv = aUv;
    vColor = aColor;
    // Measured from the camera. The UI is parked so far from the origin that world positions would blur text.
    vec3 from_camera = mat3(uModel) * aPosition + (uModel[3].xyz - uCameraPosition);
    vec2 camera_depth = (uViewProjection * vec4(uCameraPosition, 1.0)).zw;
    gl_Position = uViewProjection * vec4(from_camera, 0.0) + vec4(0.0, 0.0, camera_depth);
#ifdef CLIPS
    vInnerClips = vec4(PlaceInClip(_ClipRange0, _ClipArgs0), PlaceInClip(_ClipRange1, _ClipArgs1));
    vOuterClips = vec4(PlaceInClip(_ClipRange2, _ClipArgs2), PlaceInClip(_ClipRange4, _ClipArgs3));
#endif
}
#else
// How much of the pixel the panels leave.
float Clip() {
#ifdef CLIPS
    vec4 inside = (1.0 - abs(vInnerClips)) * vec4(_ClipArgs0.xy, _ClipArgs1.xy);
#if CLIPS > 2
    inside = min(inside, (1.0 - abs(vOuterClips)) * vec4(_ClipArgs2.xy, _ClipArgs3.xy));
#endif
    float share = clamp(min(min(inside.x, inside.y), min(inside.z, inside.w)), 0.0, 1.0);
#ifdef MASK
    share *= texture(_ClipTex, vInnerClips.xy * 0.5 + 0.5).a;
#endif
    return share;
#else
    return 1.0;
#endif
}

// A picture's colour times the widget's, grayed if the shader has GRAY, and clipped.
vec4 Tinted(vec4 picture) {
    vec4 color = picture * vColor;
#ifdef GRAY
    color.rgb = vec3(Luminance(color.rgb));
#endif
    return vec4(color.rgb, color.a * Clip());
}
#endif
