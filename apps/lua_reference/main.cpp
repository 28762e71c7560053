// Prints docs/lua_reference.md, from the glue that the client registers.

#include <cstdio>

#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/shell/glue_list.h"
#include "platform/lua/catalogue.h"

namespace {

constexpr const char* kPreface = R"(# Lua reference

Generated from the glue: `build/release/bin/lua_reference > docs/lua_reference.md`. It lists what scripts can call;
the header of the C++ class of the same name says what each member does, and [content.md](content.md) how they are used
together.

- Static members take a dot, instance members a colon. Constructors are `Class.New(...)`.
- Each parameter reads `name: type`, and a type that ends in `?` may be nil. `...` is any number of values.
- Enumerations are integers, byte arrays are strings, and lists and maps are ordinary tables, counted from 1.
- Null and destroyed objects arrive as nil. Using one that has died since is an error, as is a wrong argument, but for
  the clean-up calls that scripts repeat, which [content.md](content.md) lists.
- Any function serves as a callback, and nil as none. An error in it is logged with its traceback, and ends only that
  call.

)";

}  // namespace

int main() {
    using namespace vyr;
    LuaLoader::Instance().Init(GlueList());
    LuaLoader::Instance().Start();
    LuaLoader::Instance().RegisterAll();
    std::string text = kPreface + lua::ToMarkdown(lua::Catalogue(LuaScriptMgr::Instance().State()));
    // Two classes have no glue of their own: the effects' view of a model, and a batch, which scripts only pass on.
    text = ReplaceAll(ReplaceAll(text, "unbound vyr::FxModel", "ModelData"), "unbound vyr::WWWLoaderBatch", "userdata");
    return std::fputs(text.c_str(), stdout) < 0;
}
