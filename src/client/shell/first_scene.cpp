/*
 * Wires the layers first, then creates the camera, and last the kept object whose MainStart
 * component looks for that camera.
 */
#include "client/shell/first_scene.h"

#include "client/shell/main/main_start.h"
#include "client/shell/wiring.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/host/host_channel.h"

namespace vyr {

void BuildFirstScene() {
    WireLayers();

    SceneObject* const camera = SceneObject::Create("MainCamera");
    // MainStart searches by this tag, not by the object's name.
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetBackgroundColor(kBlack);

    SceneObject::CreateKept(std::string(HostChannel::kMainReceiver))->AddComponent<MainStart>();
}

}  // namespace vyr
