/*
 * Turns an asset's JSON into values in which references have become pointers to live objects, and
 * sets such values on an object's described fields. Conversion walks the JSON recursively; an
 * object with "$asset" or "$object" is resolved rather than copied. Resolving an asset may load
 * it, which starts the same work for another source further down the stack.
 */
#include "platform/engine/assets/asset_source.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/assets/bundle_content.h"
#include "platform/engine/assets/bundle_directory.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// It bounds the stack, on which the values of several assets may be in the making.
constexpr int kMaxValueDepth = 32;

}  // namespace

AssetSource::AssetSource(std::string name, Bytes data, Value settings, BundleContent* bundle)
    : mName(std::move(name)), mData(std::move(data)), mSettings(std::move(settings)), mBundle(bundle) {}

Value AssetSource::ReadValue() {
    return ToValue(ParseJson(mData));
}

Value AssetSource::ToValue(const Json& json, SceneObject* root) {
    return Convert(json, root, 0);
}

void AssetSource::Announce(Asset& asset) {
    // `mAnnounced` points at the bundle's slot for this asset, and is null for a source that was
    // made for settings or a scene. Filling the slot now lets a nested load of the same asset
    // return it instead of failing.
    if (mAnnounced) *mAnnounced = &asset;
}

Value AssetSource::Convert(const Json& json, SceneObject* root, int depth) {
    // The outermost value has depth 0, so a value at depth 32 still passes and one at 33 throws.
    if (depth > kMaxValueDepth) throw Error("a value nests too deeply");
    if (json.is_boolean()) return json.get<bool>();
    // Tested before the general number case, which integers would match too: 3 stays an integer,
    // 3.0 becomes a double.
    if (json.is_number_integer()) return json.get<int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) {
        Value::List list;
        list.reserve(json.size());
        for (const Json& element : json) list.push_back(Convert(element, root, depth + 1));
        return list;
    }
    // What is left here is a JSON null, which becomes an empty value.
    if (!json.is_object()) return {};
    if (json.contains("$asset") || json.contains("$object")) {
        Object* const target = Resolve(json, root);
        if (target) return target;
        // A reference marked "optional" becomes empty without a warning.
        if (!json.value("optional", false))
            EngineLog::Warning("'{0}' refers to {1}, which is not there", mName, WriteJson(json));
        return {};
    }
    Value::Record record;
    record.reserve(json.size());
    for (const auto& [name, member] : json.get_ref<const Json::object_t&>()) {
        record.emplace_back(name, Convert(member, root, depth + 1));
    }
    return record;
}

Object* AssetSource::Resolve(const Json& reference, SceneObject* root) {
    if (reference.contains("$asset")) {
        // Its bundle keeps it, or else whatever has kept it so far.
        Asset* const asset = FindAsset(reference);
        if (!asset || !reference.contains("$object")) return asset;
        // The cast rests on `FindAsset`, which asks for the class ObjectTemplate whenever
        // "$object" is present.
        auto& owner = static_cast<ObjectTemplate&>(*asset);
        // The result points into the template's tree and does not hold the template itself, so the
        // pin has to.
        BundleDirectory::Instance().Pin(owner);
        root = &owner.Root();
    }
    // Without a root there is nothing to search, and the reference counts as missing.
    Transform* const found = root ? root->GetTransform().Find(reference["$object"].get<std::string>()) : nullptr;
    if (!found) return nullptr;
    if (!reference.contains("component")) return &found->GetSceneObject();
    return found->GetSceneObject().GetComponent(reference["component"].get<std::string>());
}

Ref<Asset> AssetSource::FindAsset(const Json& reference) {
    const std::string name = reference["$asset"];
    const std::string class_name = reference.contains("$object") ? "ObjectTemplate" : reference.value("class", "Asset");
    const ClassInfo* type = ClassInfo::Find(class_name);
    if (!type) throw Error("there is no class '{0}'", class_name);
    // A named bundle is searched through the directory alone, with no fallback to the source's own
    // bundle.
    if (reference.contains("bundle")) {
        return BundleDirectory::Instance().Find(reference["bundle"].get<std::string>(), name, *type);
    }
    return mBundle ? mBundle->Load(name, *type) : nullptr;
}

void SetFields(Object& object, const Value& record) {
    const ClassInfo& type = object.Class();
    for (const auto& [name, value] : record.AsRecord()) {
        const FieldInfo* field = type.FindField(name);
        if (!field) throw Error("{0} has no field '{1}'", type.Name(), name);
        try {
            field->set(object, value);
        } catch (const Error& failure) {
            // Adds the class and field to the message. Fields set before the failing one keep
            // their new values, so the caller has to discard the object.
            throw Error("{0}.{1}: {2}", type.Name(), name, failure.what());
        }
    }
}

}  // namespace vyr
