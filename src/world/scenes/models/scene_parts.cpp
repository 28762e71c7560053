/*
 * Holds the steps that turn scene records into objects in the world. A material is made from a
 * pooled description, then given its textures from a bundle, either ready ones or JPEG pairs
 * converted through a map that the caller shares between materials. Templates are kept by name and
 * copied for model nodes. TreeBuilder walks the node tree and places an object before it descends,
 * because the children's poses are in the world and become local ones against a parent that must
 * already stand in its place.
 */
#include "world/scenes/models/scene_parts.h"

#include "assets/loading/www_loader.h"
#include "assets/shading/shader_manager.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/texture/texture.h"

namespace vyr {

MaterialManager::Description FindSceneMaterialData(const std::string& name) {
    return MaterialManager::Instance().GetMaterialDataByOutRefPool(kSceneMaterialPool, name);
}

Ref<Material> NewSceneMaterial(const std::string& name, const MaterialManager::Description& description) {
    Ref<Material> material = MakeAsset<Material>(ShaderManager::Instance().FindShader(description->shader));
    material->SetName(name);
    MaterialManager::AnalysisMaterial(description, material);
    return material;
}

void SetAllTextures(Material& material, const MaterialDates& description, WWWLoader& bundle,
                    RGBConvert::TextureMap* converted) {
    for (const SerializaMaterialAttribute& attribute : description.materialAttributes) {
        const auto& part = attribute.attributeTex;
        if (!part) continue;
        const std::string& name = part->Item3.textureName;
        // Without a map no pair is looked for, and the ready texture is loaded. A converted pair
        // goes to the slots that Convert sets, whatever property Item1 names.
        if (const auto pair = converted ? JpegPair::Find(bundle, name) : std::nullopt) {
            pair->Convert(material, *converted);
        } else {
            material.SetTexture(part->Item1, bundle.Load<Texture>(name));
        }
    }
}

std::optional<JpegPair> JpegPair::Find(WWWLoader& bundle, const std::string& name) {
    if (!RGBConvert::bSceneConvert) return std::nullopt;
    Ref<TextAsset> color = bundle.Load<TextAsset>(name);
    if (!color) return std::nullopt;
    JpegPair pair;
    pair.mName = name;
    pair.mColor = std::move(color);
    // May be null: Convert then passes on that there is no alpha image.
    pair.mAlpha = bundle.Load<TextAsset>(name + "_a");
    return pair;
}

void JpegPair::Convert(Material& material, RGBConvert::TextureMap& converted) const {
    const bool has_alpha = static_cast<bool>(mAlpha);
    RGBConvert::ConvertToRGBByScene(mColor->Data(), has_alpha ? std::string_view(mAlpha->Data()) : std::string_view(),
                                    has_alpha, material, converted, mName, mName + "_a");
}

void ModelTemplates::Load(WWWLoader& bundle, std::span<const std::string> names) {
    for (const std::string& name : names) Add(name, bundle.Load<ObjectTemplate>(name));
}

SceneObject* ModelTemplates::Instantiate(const SceneModelInfoProto& node,
                                         const std::function<void(MeshRenderer&)>& dress, Transform* parent,
                                         MeshCollision collision) const {
    const auto found = mTemplates.find(node.name);
    // A name that was never loaded and one stored as null end alike.
    if (found == mTemplates.end() || !found->second) return nullptr;

    SceneObject* model = found->second->Instantiate(parent);
    model->SetName(node.name);
    if (auto* renderer = model->GetComponent<MeshRenderer>()) {
        renderer->SetLightmapScaleOffset({node.loffsetx, node.loffsety, node.loffsetz, node.loffsetw});
        renderer->SetLightmapIndex(node.lmindex);
        // Comes after the light-map values, so that the callback can replace them, as the UI scene
        // builder does with the index.
        dress(*renderer);
    }
    DestroyNow(model->GetComponent<AnimationPlayer>());
    if (collision == MeshCollision::Removed) DestroyNow(model->GetComponent<MeshCollider>());
    return model;
}

void PlaceInWorld(SceneObject& object, const RecordPose& pose, Transform* parent) {
    Transform& transform = object.GetTransform();
    if (parent && transform.Parent() == parent) {
        // What attaching keeps of a pose in the world, without the moves in and out of the scene's top level.
        transform.SetPosition(pose.Position());
        transform.SetRotation(Normalized(pose.Rotation()));
        // Has to be 1 before WorldScale is read, which then gives the scale that comes from the
        // ancestors. A recorded 6 under an inherited 2 becomes a local 3.
        transform.SetLocalScale(Vector3(1));
        const Vector3 scale = pose.Scale(), under = transform.WorldScale();
        // An axis that the parent flattens to 0 gets 0 instead of an infinity or NaN.
        const auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform.SetLocalScale({divide(scale.x, under.x), divide(scale.y, under.y), divide(scale.z, under.z)});
        return;
    }
    // Without a parent, local values are world values, and attaching then works out the local pose
    // that keeps them. The object must not hang under some other transform here.
    transform.SetLocalPosition(pose.Position());
    transform.SetLocalRotation(pose.Rotation());
    transform.SetLocalScale(pose.Scale());
    transform.SetParent(parent, Keep::World);
}

void TreeBuilder::Build(const ModelTree& nodes, Transform& parent) const {
    for (const SceneModelInfoProto& node : nodes) {
        const bool is_group = node.type == SceneModelInfoProto::kGroup;
        if (!is_group && node.type != SceneModelInfoProto::kModel) continue;
        SceneObject* object = is_group ? SceneObject::Create(node.name, &parent) : make_model(node, parent);
        if (!object) continue;

        PlaceInWorld(*object, node, &parent);
        if (on_placed) on_placed(*object, node);
        if (!node.sceneModelInfoList || node.sceneModelInfoList->empty()) continue;
        Build(*node.sceneModelInfoList, object->GetTransform());
        // Called without a check, so on_group must be set if the tree has groups with children.
        if (is_group) on_group(*object);
    }
}

}  // namespace vyr
