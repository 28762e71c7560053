/*
 * Sets the properties of a gear by name and kind, and exports them for saving. The
 * `GetNeedSave...Prop` lists name the properties; on the first set call `Init` turns them into
 * setters, kept in one map for each kind. The export goes through the same lists but reads the
 * described fields directly, so it works before any setter exists.
 */
#include "world/gears/gear_parent.h"

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

// `emplace` leaves an existing entry alone, so a second setter for a key throws and the first
// stays in force.
template <class Setters>
void Register(Setters& setters, const std::string& key, typename Setters::mapped_type setter) {
    if (!setters.emplace(key, std::move(setter)).second) throw Error("The property \"{0}\" is registered twice", key);
}

/// The described fields of these names, each through `convert`.
template <class Convert>
auto Export(const GearParent& gear, const std::vector<std::string>& names, Convert convert) {
    OrderedMap<std::string, std::invoke_result_t<Convert, const Value&>> values;
    for (const std::string& name : names) {
        // A name without a described field is left out of the result.
        if (const FieldInfo* field = gear.Class().FindField(name)) values[name] = convert(field->get(gear));
    }
    return values;
}

}  // namespace

VYR_DESCRIBE(GearParent) {
    type.Field("gearType", &GearParent::gearType)
        .Field("triggleEnable", &GearParent::triggleEnable)
        .Field("ID", &GearParent::ID);
}

// One generic setter serves all four kinds, as the map it goes into fixes the type of `value`.
// Each listed name must belong to a described field, because the setter goes straight through
// `field`. The setters hold `this`, so they must not outlive the gear or be copied to another.
void GearParent::Init() {
    const auto setter = [this](const std::string& name) {
        return [this, field = Class().FindField(name)](const auto& value) { field->set(*this, value); };
    };
    for (const std::string& name : GetNeedSaveFloatProp()) RegisterFloatPropFun(name, setter(name));
    for (const std::string& name : GetNeedSaveIntProp()) RegisterIntPropFun(name, setter(name));
    for (const std::string& name : GetNeedSaveBoolProp()) RegisterBoolPropFun(name, setter(name));
    for (const std::string& name : GetNeedSaveVector3Prop()) RegisterVector3PropFun(name, setter(name));
}

void GearParent::OnStart() {
    triggleEnable = true;
    ID = 0;
    gearType = "GearParent";
}

// Null stands for no collider, an object without a model and a model other than the main role, so
// callers need a single test.
ModelData* GearParent::MainRoleOf(const Collider* collider) {
    if (!collider) return nullptr;
    ModelData* model = ModelDataManager::Instance().GetModelDataByObject(&collider->GetSceneObject());
    return model && model->IsMainRole() ? model : nullptr;
}

SceneObject* GearParent::ParentNode() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

void GearParent::RegisterFloatPropFun(const std::string& key, std::function<void(float)> setter) {
    Register(setFloatFunDict, key, std::move(setter));
}

void GearParent::RegisterIntPropFun(const std::string& key, std::function<void(int)> setter) {
    Register(setIntFunDict, key, std::move(setter));
}

void GearParent::RegisterBoolPropFun(const std::string& key, std::function<void(bool)> setter) {
    Register(setBoolFunDict, key, std::move(setter));
}

void GearParent::RegisterVector3PropFun(const std::string& key, std::function<void(Vector3)> setter) {
    Register(setVector3FunDict, key, std::move(setter));
}

template <class T>
void GearParent::SetPropValue(const Setters<T>& setters, std::string_view kind, const std::string& prop, T value) {
    // The flag is set before `Init` runs, so a throw there is not followed by a second attempt
    // that would meet its own keys as duplicates. `setters` refers to a member map, and so sees
    // what `Init` adds.
    if (!std::exchange(mRegistered, true)) Init();
    if (const auto setter = setters.find(prop); setter != setters.end()) return setter->second(value);
    // The kinds do not mix: an int property set through `SetFloatPropValue` is not found, and its
    // value is dropped with this warning.
    EngineLog::Warning("Set{0}PropValue: No such prop in class, prop = {1} !", kind, prop);
}

void GearParent::SetFloatPropValue(const std::string& prop, float value) {
    SetPropValue(setFloatFunDict, "Float", prop, value);
}

void GearParent::SetIntPropValue(const std::string& prop, int value) {
    SetPropValue(setIntFunDict, "Int", prop, value);
}

void GearParent::SetBoolPropValue(const std::string& prop, bool value) {
    SetPropValue(setBoolFunDict, "Bool", prop, value);
}

void GearParent::SetVector3PropValue(const std::string& prop, Vector3 value) {
    SetPropValue(setVector3FunDict, "Vector3", prop, value);
}

OrderedMap<std::string, double> GearParent::GetNeedSaveFloatDic() const {
    return Export(*this, GetNeedSaveFloatProp(), DecodeField<double>);
}

OrderedMap<std::string, int> GearParent::GetNeedSaveIntDic() const {
    return Export(*this, GetNeedSaveIntProp(), DecodeField<int>);
}

OrderedMap<std::string, bool> GearParent::GetNeedSaveBoolDic() const {
    return Export(*this, GetNeedSaveBoolProp(), DecodeField<bool>);
}

OrderedMap<std::string, std::array<double, 3>> GearParent::GetNeedSaveVector3Dic() const {
    return Export(*this, GetNeedSaveVector3Prop(), [](const Value& value) {
        // The value comes as four components, of which the last is not exported.
        const Vector4 v = value.AsVector();
        return std::array<double, 3>{v.x, v.y, v.z};
    });
}

}  // namespace vyr
