#include "platform/engine/scene/scenes.h"

#include <unordered_map>

#include "platform/base/immortal.h"
#include "platform/base/text.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

struct Scene {
    std::string name;
    Scenes::Builder build;
};

struct PendingLoad {
    Scene scene;
    Scenes::Mode mode;
    std::shared_ptr<Operation> operation;
};

struct SceneState {
    /// By lower-case name.
    std::unordered_map<std::string, Scene> known{{"loading", {"Loading", {}}}};
    std::vector<PendingLoad> pending;
    std::string current = "Start";
};

SceneState& State() {
    return Immortal<SceneState>();
}

void RemoveCurrentScene() {
    for (SceneObject* object : ObjectRegistry::All<SceneObject>()) {
        const bool is_root = object->IsAlive() && !object->GetTransform().Parent();
        if (is_root && !object->IsKeptAcrossScenes() && !object->IsDormant()) DestroyNow(object);
    }
}

}  // namespace

void Scenes::Register(const std::string& name, Builder builder) {
    State().known[ToLower(name)] = {name, std::move(builder)};
}

void Scenes::Unregister(const std::string& name) {
    State().known.erase(ToLower(name));
}

bool Scenes::CanLoad(const std::string& name) {
    return State().known.contains(ToLower(name));
}

std::shared_ptr<Operation> Scenes::Load(const std::string& name, Mode mode) {
    if (!CanLoad(name)) {
        EngineLog::Error("There is no scene \"{0}\"", name);
        return nullptr;
    }
    auto operation = std::make_shared<Operation>();
    State().pending.push_back({State().known[ToLower(name)], mode, operation});
    return operation;
}

bool Scenes::IsLoading() {
    return !State().pending.empty();
}

const std::string& Scenes::CurrentName() {
    return State().current;
}

void Scenes::RunPendingLoads() {
    for (const PendingLoad& load : std::exchange(State().pending, {})) {
        if (load.mode == Mode::Replace) {
            RemoveCurrentScene();
            State().current = load.scene.name;
        }
        if (load.scene.build) Guarded(load.scene.name, load.scene.build);
        load.operation->Finish();
    }
}

}  // namespace vyr
