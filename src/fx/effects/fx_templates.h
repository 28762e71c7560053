#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "fx/effects/fx_weight.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class ObjectCachePool;
class SceneObject;
class Transform;

/// The inactive object that each loaded effect is cloned from, and what decides how long it is kept.
class FxTemplates {
public:
    enum class EffectDecodeLevel {
        ignore = -1,
        begin = 0,  ///< It cannot be cloned yet.
        end = 1,
    };
    struct TemplateEffectInfo {
        Handle<SceneObject> go;
        EffectDecodeLevel decodedLevel = EffectDecodeLevel::begin;
    };

    FxTemplates();

    /// Null when the name has none.
    TemplateEffectInfo* Find(const std::string& name);
    /// False, and the object stays the caller's, when the name has a template already.
    bool AddTemplate(const std::string& name, SceneObject& go, EffectDecodeLevel level);

    void SetWeight(const std::string& name, FxWeight weight) { mFxWeightMap[name] = weight; }
    void SetWeightIfNone(const std::string& name, FxWeight weight) { mFxWeightMap.try_emplace(name, weight); }
    void MarkUsed(const std::string& name);

    /// At the pace of the quality tier, destroys the templates that have gone unused for their time. A name counts as
    /// in use for as long as `cache` has a record of it.
    void TryClearOutDataTemplate(const ObjectCachePool& cache);
    /// Forgets the templates that go with a scene, or all of them, and gives their objects to the caller.
    std::vector<SceneObject*> Purge(bool clearHighWeightResource);

private:
    struct LastUse {
        /// Real time; -1 once the template has expired.
        float time = -1;
        bool since_last_pass = false;
    };

    bool MayExpire(const std::string& name) const;

    std::unordered_map<std::string, TemplateEffectInfo> mFxTemplateMap;
    std::unordered_map<std::string, FxWeight> mFxWeightMap;
    std::unordered_map<std::string, LastUse> mLastUse;
    Handle<Transform> mFxTemplateTransform;
    float mLastClearTime;
};

}  // namespace vyr
