/*
 * Exposes rendering to Lua: cameras, lights, renderers, meshes, the scene's render settings and
 * the screen. Properties go through engine getters and setters, while the render settings and
 * lights are bound straight to their data members. Enum values are registered as libraries of
 * constants beside the types that use them. CameraWrap also registers the renderer types, and
 * ScreenWrap hands on to InputWrap, so one call from the glue list can cover several classes.
 */
#include "platform/engine/render/display/quality_settings.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/light.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

// Has no position of its own in the glue list; CameraWrap calls it.
void RendererWrap(lua::State& lua) {
    // `material` and `sharedMaterial` differ in reading alone: the first asks `OwnMaterial`, the
    // second `SharedMaterial`, but assigning to either calls `SetSharedMaterial`. The plural pair
    // works the same way. Entries with a getter and no setter, such as `bounds`, cannot be
    // assigned through this glue.
    lua.Class<Renderer>("Renderer")
        .Property("material", &Renderer::OwnMaterial, &Renderer::SetSharedMaterial)
        .Property("materials", &Renderer::OwnMaterials, &Renderer::SetSharedMaterials)
        .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder)
        .Property("lightmapIndex", &Renderer::LightmapIndex, &Renderer::SetLightmapIndex)
        .Property("lightmapScaleOffset", &Renderer::LightmapScaleOffset, &Renderer::SetLightmapScaleOffset)
        .Property("isVisible", &Renderer::IsVisible)
        .Property("bounds", &Renderer::WorldBounds);
    // There is no separate `sharedMesh` entry as there is for materials: `mesh` reads and writes
    // the shared mesh itself, so a script has no per-renderer variant to ask for here.
    lua.Class<MeshRenderer>("MeshRenderer").Property("mesh", &MeshRenderer::SharedMesh, &MeshRenderer::SetSharedMesh);
    // `Quad` is a function of the class and needs no mesh to be called on. The three properties
    // have no setters, so this glue gives scripts a mesh to measure and assign but not to edit.
    lua.Class<Mesh>("Mesh")
        .Function("Quad", &Mesh::Quad)
        .Property("vertexCount", &Mesh::VertexCount)
        .Property("subMeshCount", &Mesh::SubMeshCount)
        .Property("bounds", &Mesh::GetBounds);
}

}  // namespace

void RenderSettingsWrap(lua::State& lua) {
    // The settings object is looked up once, at registration, and the entries below keep addresses
    // inside it. It must therefore outlive the Lua state and stay the current one; if `Current()`
    // later returned another object, scripts would go on using the old one.
    RenderSettings& settings = RenderSettings::Current();
    // StaticField binds a plain variable, so an assignment such as `RenderSettings.fogDensity =
    // 0.02` changes the member without passing through a setter. A setting that needs a check or a
    // side effect on change has to become a StaticProperty, as `level` is below.
    lua.Library("RenderSettings")
        .StaticField("ambientLight", &settings.ambientLight)
        .StaticField("fog", &settings.fog)
        .StaticField("fogMode", &settings.fogMode)
        .StaticField("fogColor", &settings.fogColor)
        .StaticField("fogDensity", &settings.fogDensity)
        .StaticField("fogStartDistance", &settings.fogStartDistance)
        .StaticField("fogEndDistance", &settings.fogEndDistance)
        .StaticField("lightmaps", &settings.lightmaps);
    // The values for `RenderSettings.fogMode`. They are taken from the enum, so scripts and engine
    // agree even if its numbering changes.
    lua.Library("FogMode")
        .Constant("Linear", FogMode::Linear)
        .Constant("Exponential", FogMode::Exponential)
        .Constant("ExponentialSquared", FogMode::ExponentialSquared);
    // Unlike the settings above, the level is read and written through functions, so the engine
    // takes part in a change of level.
    lua.Library("QualitySettings").StaticProperty("level", &QualitySettings::Level, &QualitySettings::SetLevel);
}

void LightWrap(lua::State& lua) {
    // These are pointers to members, applied to whichever light the script holds. Scripts may
    // write them, and no setter runs when they do.
    lua.Class<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("cullingMask", &Light::cullingMask);
    // The values for a light's `type`.
    lua.Library("LightType").Constant("Directional", LightType::Directional).Constant("Point", LightType::Point);
}

void CameraWrap(lua::State& lua) {
    // `main` and `all` belong to the class and have no setters, so scripts can look cameras up
    // there but not replace them. Of the entries that describe the viewport, `rect` is the
    // writable one; `pixelRect`, `pixelWidth` and `pixelHeight` can just be read. The matrices are
    // likewise read-only, so a script influences them through properties such as `fieldOfView` and
    // the clip planes.
    lua.Class<Camera>("Camera")
        .StaticProperty("main", &Camera::Main)
        .StaticProperty("all", &Camera::All)
        .Property("clearMode", &Camera::GetClearMode, &Camera::SetClearMode)
        .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("depth", &Camera::Depth, &Camera::SetDepth)
        .Property("layerCullDistances", &Camera::LayerCullDistances, &Camera::SetLayerCullDistances)
        .Property("replacementShader", &Camera::ReplacementShader, &Camera::SetReplacementShader)
        .Property("targetTexture", &Camera::TargetTexture, &Camera::SetTargetTexture)
        .Property("rect", &Camera::Viewport, &Camera::SetViewport)
        .Property("pixelRect", &Camera::PixelRect)
        .Property("pixelWidth", &Camera::PixelWidth)
        .Property("pixelHeight", &Camera::PixelHeight)
        .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
        .Property("viewMatrix", &Camera::ViewMatrix)
        .Property("projectionMatrix", &Camera::ProjectionMatrix)
        .Method("ResetAspect", &Camera::ResetAspect)
        .Method("Render", &Camera::Render)
        .Method("CopyFrom(other)", &Camera::CopyFrom)
        .Method("WorldToScreenPoint(point)", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint(point)", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint(point)", &Camera::ScreenToWorldPoint)
        .Method("ScreenToViewportPoint(point)", &Camera::ScreenToViewportPoint)
        .Method("ViewportToWorldPoint(point)", &Camera::ViewportToWorldPoint)
        .Method("ViewportToScreenPoint(point)", &Camera::ViewportToScreenPoint)
        .Method("ScreenPointToRay(point)", &Camera::ScreenPointToRay)
        .Method("ViewportPointToRay(point)", &Camera::ViewportPointToRay);
    // The values for a camera's `clearMode`.
    lua.Library("ClearMode")
        .Constant("Color", ClearMode::Color)
        .Constant("Depth", ClearMode::Depth)
        .Constant("Nothing", ClearMode::Nothing);
    // Without this call Renderer, MeshRenderer and Mesh would not be registered, since
    // RendererWrap is private to these functions.
    RendererWrap(lua);
}

void ScreenWrap(lua::State& lua) {
    // `width` and `height` have no setters; a script changes both together through SetResolution.
    // NeverSleep and SystemSleep sit in the same library as `sleepTimeout` so that scripts can
    // name these special values instead of writing numbers.
    lua.Library("Screen")
        .StaticProperty("width", &Screen::Width)
        .StaticProperty("height", &Screen::Height)
        .StaticProperty("dpi", &Screen::Dpi)
        .StaticProperty("fullScreen", &Screen::FullScreen, &Screen::SetFullScreen)
        .StaticProperty("sleepTimeout", &Screen::SleepTimeout, &Screen::SetSleepTimeout)
        .Function("SetResolution(width, height)", &Screen::SetResolution)
        .Constant("NeverSleep", Screen::kNeverSleep)
        .Constant("SystemSleep", Screen::kSystemSleep);

    // Input has no number in the glue list and is registered from here. Removing this call would
    // take Input, Touch and TouchPhase away from scripts.
    InputWrap(lua);
}

}  // namespace vyr
