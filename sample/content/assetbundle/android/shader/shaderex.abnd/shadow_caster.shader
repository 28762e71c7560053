// The silhouette for the character's shadow: white on the camera's black, since its texture has no alpha.

@shader "S5/ModelEffect/RawModel"

@cull Off

@fragment
void main() {
    fragColor = vec4(1.0);
}
