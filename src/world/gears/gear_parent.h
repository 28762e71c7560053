#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Collider;
class ModelData;

/// Base of the moving and reacting parts of a scene. A placed-object record gives a gear its values by name, between
/// its creation and its start. Gears react to the main role alone.
class GearParent : public Component {
    VYR_CLASS(GearParent, Component);

public:
    // A name that the class has not registered gives a warning.
    void SetFloatPropValue(const std::string& prop, float value);
    void SetIntPropValue(const std::string& prop, int value);
    void SetBoolPropValue(const std::string& prop, bool value);
    void SetVector3PropValue(const std::string& prop, Vector3 value);

    // The current values of the fields that the class lists for saving, in the form of a record's.
    OrderedMap<std::string, double> GetNeedSaveFloatDic() const;
    OrderedMap<std::string, int> GetNeedSaveIntDic() const;
    OrderedMap<std::string, bool> GetNeedSaveBoolDic() const;
    OrderedMap<std::string, std::array<double, 3>> GetNeedSaveVector3Dic() const;

    std::string gearType;
    bool triggleEnable = false;
    int ID = 0;

protected:
    using Names = std::vector<std::string>;
    template <class T>
    using Setters = OrderedMap<std::string, std::function<void(T)>>;

    /// Registers the class's properties, before the first of them is set: by default the fields that it saves.
    virtual void Init();
    // Each throws `Error` for a name that it has had before.
    void RegisterFloatPropFun(const std::string& key, std::function<void(float)> setter);
    void RegisterIntPropFun(const std::string& key, std::function<void(int)> setter);
    void RegisterBoolPropFun(const std::string& key, std::function<void(bool)> setter);
    void RegisterVector3PropFun(const std::string& key, std::function<void(Vector3)> setter);

    // Each name is that of a described field.
    virtual Names GetNeedSaveFloatProp() const { return {}; }
    virtual Names GetNeedSaveIntProp() const { return {}; }
    virtual Names GetNeedSaveBoolProp() const { return {}; }
    virtual Names GetNeedSaveVector3Prop() const { return {}; }

    void OnStart() override;

    /// The model that a collider belongs to, if that is the main role.
    static ModelData* MainRoleOf(const Collider* collider);
    /// The object above this one, or null.
    SceneObject* ParentNode() const;

private:
    template <class T>
    void SetPropValue(const Setters<T>& setters, std::string_view kind, const std::string& prop, T value);

    bool mRegistered = false;
    Setters<float> setFloatFunDict;
    Setters<int> setIntFunDict;
    Setters<bool> setBoolFunDict;
    Setters<Vector3> setVector3FunDict;
};

}  // namespace vyr
