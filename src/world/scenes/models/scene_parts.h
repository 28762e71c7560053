#pragma once

#include <functional>

#include "assets/shading/material_manager.h"
#include "assets/textures/rgb_convert.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/scene/scene_object.h"
#include "world/scenes/records/scene_records.h"

// The steps that every builder of scene models takes.

namespace vyr {

class MeshRenderer;

/// The pool of `MaterialManager` that describes the materials of all scenes.
inline constexpr char kSceneMaterialPool[] = "Scene";

/// Null, with a warning, when the pool lacks the name.
MaterialManager::Description FindSceneMaterialData(const std::string& name);
/// With the description's shader and values, but without its textures.
Ref<Material> NewSceneMaterial(const std::string& name, const MaterialManager::Description& description);
/// Sets each texture that the description names; to none where the bundle lacks it. With `converted`, a texture that
/// travels as a `JpegPair` is converted instead, once for all the materials that share that map.
void SetAllTextures(Material& material, const MaterialDates& description, WWWLoader& bundle,
                    RGBConvert::TextureMap* converted = nullptr);

/// A scene texture that travels as JPEG files: the colour image under the texture's name and, for transparency, the
/// alpha image under that name followed by "_a".
class JpegPair {
public:
    /// None while scenes take ready textures (`RGBConvert::bSceneConvert` is off), and when the bundle has no colour
    /// image of that name.
    static std::optional<JpegPair> Find(WWWLoader& bundle, const std::string& name);

    /// Gives the material an RGB565 main texture and, with an alpha image, an Alpha8 "_AlphaTex". Takes them from
    /// `converted` where it has them, and adds those that it makes.
    void Convert(Material& material, RGBConvert::TextureMap& converted) const;

private:
    std::string mName;
    Ref<TextAsset> mColor;
    Ref<TextAsset> mAlpha;
};

/// Templates by name. One that its bundle lacks is null.
class ModelTemplates {
public:
    void Load(WWWLoader& bundle, std::span<const std::string> names);
    void Add(const std::string& name, Ref<ObjectTemplate> model) { mTemplates[name] = std::move(model); }
    void Clear() { mTemplates.clear(); }

    /// Whether a copy keeps the mesh collider of its template.
    enum class MeshCollision { Removed, Kept };

    /// A copy of the node's template that does not animate, and collides only if asked to; null when there is no
    /// template. If it has a mesh renderer, that gets the node's part of the light map and is then given to `dress`.
    SceneObject* Instantiate(const SceneModelInfoProto& node, const std::function<void(MeshRenderer&)>& dress,
                             Transform* parent = nullptr, MeshCollision collision = MeshCollision::Removed) const;

private:
    std::unordered_map<std::string, Ref<ObjectTemplate>> mTemplates;
};

/// Gives the object the record's pose in the world, under `parent`. It may have been made there already, or stand
/// alone: the result is the same.
void PlaceInWorld(SceneObject& object, const RecordPose& pose, Transform* parent);

/// Turns a model tree into objects. A node that gets no object is skipped with its subtree.
struct TreeBuilder {
    void Build(const ModelTree& nodes, Transform& parent) const;

    /// It may make the model under the transform that it is given, or without a parent.
    std::function<SceneObject*(const SceneModelInfoProto&, Transform&)> make_model;
    /// Optional: for each object once it is placed, before its children are.
    std::function<void(SceneObject&, const SceneModelInfoProto&)> on_placed;
    /// For each group that has child nodes, after the groups among them.
    std::function<void(SceneObject&)> on_group;
};

}  // namespace vyr
