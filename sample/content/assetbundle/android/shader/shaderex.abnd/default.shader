// What stands in for any shader that is not found. It also draws the interface's plain polygons, so it knows neither
// light nor fog, and has no back.

@shader "S5/Default"

@texture _MainTex white
@color _Color 1 1 1 1

@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@cull Off

@fragment
void main() {
    fragColor = texture(_MainTex, vUv) * _Color * vColor;
}
