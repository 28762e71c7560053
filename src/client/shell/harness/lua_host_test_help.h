#pragma once

#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

/// Lets a developer see that a Lua function which is handed to the client gets called, and then let go.
class LuaHostTestHelp final : public Component {
    VYR_CLASS(LuaHostTestHelp, Component);

public:
    static LuaHostTestHelp& Instance();

    /// Calls the function once and disposes of it.
    void TestFunCallBack(lua::Function CallBack);

    /// The last that was handed over.
    lua::Function Function_test_callBack;

private:
    static inline Handle<LuaHostTestHelp> mInstance;
};

}  // namespace vyr
