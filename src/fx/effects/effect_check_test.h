#pragma once

#include <deque>
#include <string>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class SceneFx;

/// A developer's check: plays every packaged effect in turn, and reports those that lack a material or a texture and
/// those that hold an inactive object, in two files of the folder "effect_check_file" under the working folder.
class EffectCheckTest : public Singleton<EffectCheckTest> {
public:
    /// The real seconds for which the check waits on one effect.
    static constexpr float kTimeOut = 10;
    /// Whether a check was ever started. From then on `FxManager` calls `OnUpdate`.
    static inline bool mIsUpdate = false;

    /// Starts a check. Throws when the package has no effect folder.
    void checkMissEffect();
    /// Starts the next effect, or writes the reports after the last.
    void OnUpdate();

private:
    void StartEffect(const std::string& name);
    void FXCreateSuccess(SceneFx& fx);
    void SkipEffect(std::string_view reason);
    void WriteReports() const;

    std::deque<std::string> file_list;
    std::vector<std::string> miss_mat_prefab_list;
    std::vector<std::string> active_prefab_list;
    /// Whether the next step may be taken.
    bool mIsCreateSucc = false;
    /// The parent of the effects under check.
    Handle<SceneObject> obj;

    // The effect that is awaited, if any.
    std::shared_ptr<SceneFx> mAwaited;
    std::string mAwaitedName;
    float mDeadline = 0;
};

/// Starts the check when it is added to an object, which a script can do by its name.
class EffectCheckStarter final : public Component {
    VYR_CLASS(EffectCheckStarter, Component);

    void OnStart() override { EffectCheckTest::Instance().checkMissEffect(); }
};

}  // namespace vyr
