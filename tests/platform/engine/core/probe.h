#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/object/asset.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

/// A component that writes each callback into a journal, as "object.callback", and then does what the test asks.
class Probe : public Component {
    VYR_CLASS(Probe, Component);

public:
    using Journal = std::vector<std::string>;

    /// What has happened since the last call.
    static Journal Take() { return std::exchange(sJournal, {}); }
    static Probe* Create(std::string name, const Component* parent = nullptr) {
        return SceneObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr)->AddComponent<Probe>();
    }

    struct Link {
        Handle<Component> target;
        int weight = 0;

        void VisitFields(auto&& visit) { visit("target", target), visit("weight", weight); }
    };

    std::map<std::string, std::function<void()>> on;
    std::vector<Link> links;
    Color tint;
    int weight_at_creation = -1;

protected:
    void OnCreate() override {
        if (!links.empty()) weight_at_creation = links[0].weight;
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(const std::string& callback) {
        sJournal.push_back(Name() + "." + callback);
        if (const auto action = on[callback]) action();
    }

    static inline Journal sJournal;
};

/// Each test starts with an empty journal, whatever the tests before it in the process left there.
inline const bool kProbeJournalPerTest = [] {
    struct EmptyJournal final : testing::EmptyTestEventListener {
        void OnTestStart(const testing::TestInfo& /*test*/) override { Probe::Take(); }
    };
    testing::UnitTest::GetInstance()->listeners().Append(new EmptyJournal);
    return true;
}();

}  // namespace vyr
