#include "client/shell/harness/lua_host_test_help.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(LuaHostTestHelp) {}

LuaHostTestHelp& LuaHostTestHelp::Instance() {
    if (!mInstance) mInstance = SceneObject::CreateKept("LuaHostTestHelp")->AddComponent<LuaHostTestHelp>();
    return *mInstance;
}

void LuaHostTestHelp::TestFunCallBack(lua::Function CallBack) {
    Function_test_callBack = CallBack;
    // Not through the field: the function may hand over another.
    if (CallBack) CallBack();
    CallBack.Dispose();
}

}  // namespace vyr
