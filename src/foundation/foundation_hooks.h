#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

/// Where resource files are downloaded from.
struct ResourceServer {
    std::string root;
    bool rewrites_urls = false;
};

/// An error report, ready to be posted as a URL-encoded form.
struct ErrorUpload {
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;
    int timeout_ms = 0;
    int retries = 0;
    /// To be called on the main thread with the reply's HTTP status and error text.
    std::function<void(int status, const std::string& error)> on_reply;
};

/// The foundation's calls to the layers above it. They are made on the main thread unless stated otherwise.
struct FoundationHooks {
    static FoundationHooks& Get() { return Immortal<FoundationHooks>(); }

    // The Lua host.
    /// The first result of the script function "traceback" for an empty text. May throw.
    Hook<std::string()> lua_traceback;
    Hook<int()> lua_kilobytes;
    Hook<int()> script_package_count;

    // The client's configuration.
    /// The main or the backup server. Any thread.
    Hook<ResourceServer(bool backup)> resource_server;
    /// Empty when there is none.
    Hook<std::string()> error_url;
    Hook<int()> smooth_level;

    // The online services.
    Hook<void(ErrorUpload)> upload_error;
    Hook<int()> last_read_message_type;
    Hook<void()> stop_write_db;

    // The UI.
    Hook<void(bool)> set_ui_camera_debug;
    Hook<int()> toolkit_version;
    /// The toolkit's own log, which may itself be unset.
    Hook<void(const std::string&)> toolkit_log;
    Hook<void()> print_object_log;

    // The developer's reports.
    Hook<void()> print_fx_create_count;
    Hook<void()> print_model_root_nodes;
    Hook<void()> print_model_template_pool;
};

}  // namespace vyr
