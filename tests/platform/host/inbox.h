#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/scene_object.h"

namespace vyr {

/// Keeps the host's messages and the application's events, each as "name:text", since the last `OnGameMain`.
class Inbox final : public Component {
    VYR_CLASS(Inbox, Component);

public:
    static Inbox& OnGameMain() {
        received.clear();
        return *SceneObject::Create("GameMain")->AddComponent<Inbox>();
    }

    static inline std::vector<std::string> received;

private:
    void LoginResult(const std::string& text) { received.push_back("login:" + text); }
    void HttpGetResponse(const std::string& text) { received.push_back("http:" + text); }
    void RecordFinish(const std::string& text) { received.push_back("record:" + text); }
    void OnPause(bool paused) override { received.push_back(paused ? "pause:on" : "pause:off"); }
    void OnQuit() override { received.push_back("quit:"); }
};

}  // namespace vyr
