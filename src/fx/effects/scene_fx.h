#pragma once

#include <functional>
#include <string_view>

#include "foundation/common/singleton.h"
#include "fx/effects/fx_player.h"
#include "fx/effects/fx_weight.h"
#include "platform/lua/reference.h"

namespace vyr {

/// An effect that stands in the world. `FxManager` updates it from its creation until `Destroy`.
///
/// Every operation is safe to call from the effect's own callbacks.
class SceneFx final : public FxPlayer {
public:
    enum class SceneFxType {
        PlayOnceDestroy = 0,
        PlayOnceHide = 1,  ///< Plays again whenever it is shown.
        PlayLoop = 2,      ///< Its particle systems are made to loop.
        None = 3,          ///< Plays as it was made, and never times out.
    };
    using mSuccessCallBack = std::function<void(SceneFx&)>;

    /// `sucCallBack` is called in the first update at which the object is there, `destroyCallBack` by `Clear`.
    /// `forceCreate` gets a real object even over the budget; with `ignoreCount` it takes nothing from the budget.
    /// While the diagnostics hide scene effects, only those of the UI are created. An effect that an earlier creation
    /// made is ended first, as `Destroy` would, and its destroy callback called.
    void Create(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight, lua::Function sucCallBack = {},
                lua::Function destroyCallBack = {}, bool forceCreate = false, bool ignoreCount = false,
                bool isMainRole = false);
    /// Forced and not counted. The play begins one update after the callback.
    void Create(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight, mSuccessCallBack sucCallBack);
    /// Forced and not counted.
    void CreateSceneEffect(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight,
                           lua::Function sucCallBack, lua::Function destroyCallBack);
    /// The diagnostics hide it whatever its weight.
    void CreateMainRoleEffect(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight,
                              lua::Function sucCallBack, lua::Function destroyCallBack, bool forceCreate,
                              bool ignoreCount);

    void Update();
    void Play();
    void CalcTimeOut();

    /// Hands the instance back and calls the destroy callback.
    void Clear();
    void Dispose() { Clear(); }
    /// Clears the effect, ends its updates and gives it back to `CSceneFxManager`. An effect that the destroy callback
    /// creates on it stands: the record then stays with its owner, and a later `Destroy` ends that effect.
    void Destroy();
    /// Drops the callbacks uncalled. It keeps the instance.
    void Reset() override;

    /// Swaps x and z, which `Create` and `GetPosition` do not.
    void SetPosition(float x, float y, float z);
    void SetPosition(Vector3 v) { SetPosition(v.x, v.y, v.z); }
    Vector3 GetPosition() const;
    void SetStartSize(float size);

    mSuccessCallBack mSuccCallBack;

private:
    friend class CSceneFxManager;
    friend class SceneFxList;

    /// Whether a creation has left an instance, a listing or a destroy callback, which its end must take.
    bool HoldsCreation() const;
    /// Calls the success callbacks, and tells whether this update is to go on.
    bool AnnounceSuccess();
    /// Ends what an earlier creation left, as `Destroy` would, but keeps the record for the next one. False when the
    /// destroy callback has pooled the record or made another effect with it, which the next creation then leaves be.
    bool EndEarlierCreation();

    SceneFxType FxType = SceneFxType::PlayOnceDestroy;
    lua::Function mDestroyLuaCB;
    uint32_t mTimesReset = 0;
    /// Its places in the manager's list, oldest first.
    std::vector<size_t> mListings;
};

/// The pool of scene effects.
class CSceneFxManager : public Singleton<CSceneFxManager> {
public:
    CSceneFxManager();

    std::shared_ptr<SceneFx> CreateSceneFx() { return mSceneFxPool.RentObject(); }
    /// Pools it. An effect that it still holds is ended first, as `SceneFx::Destroy` ends it, destroy callback and
    /// all. Ignores one that is not rented from this pool.
    void DestroySceneFx(SceneFx* sfx);

private:
    ObjectPool<SceneFx> mSceneFxPool{"SceneFx"};
};

}  // namespace vyr
