// For the sparks on the bar, which fly before the game's own shaders are in.

@shader "Loading/Additive"

@queue Transparent
@texture _MainTex white
@blend SrcAlpha One
@zwrite Off
@cull Off

@fragment
void main() { fragColor = texture(_MainTex, vUv) * vColor; }
