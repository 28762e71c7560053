/*
 * Starts the client proper by adding vClientProxy to the tagged camera. If no object has the tag,
 * it logs an error and adds nothing.
 */
#include "client/shell/main/main_start.h"

#include "client/shell/main/v_client_proxy.h"
#include "foundation/log/ylog.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(MainStart) {}

void MainStart::OnStart() {
    if (SceneObject* camera = SceneObject::FindWithTag("MainCamera")) {
        camera->AddComponent<vClientProxy>();
    } else {
        YLog::LogError("MainStart Start : find MainCamera failed ");
    }
}

}  // namespace vyr
