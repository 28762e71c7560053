#pragma once

#include <memory>
#include <string>
#include <thread>

#include "tools/serve/update_reply.h"

namespace httplib {
class Server;
}

namespace vyr::serve {

/// An update server for development: it answers configuration requests, and serves the files of a folder that
/// `vyrpack` wrote. The folder is read afresh for each request, so that an update can be published while it runs.
class UpdateServer {
public:
    static constexpr const char* kConfigPath = "/config";

    struct Options {
        std::string folder;
        std::string host = "127.0.0.1";
        /// Any free port is taken when this one is 0 or busy.
        int port = 0;
        ReplyOptions reply;
    };

    /// Serves from now on, on threads of its own. Throws `Error` when the folder or the host will not do.
    explicit UpdateServer(Options options);
    ~UpdateServer();

    int Port() const { return mOptions.port; }
    /// What a client's "config_url" should be.
    std::string ConfigUrl() const { return "http://" + Address() + kConfigPath; }

private:
    std::string Address() const;
    void Bind();

    Options mOptions;
    std::unique_ptr<httplib::Server> mServer;
    std::jthread mListener;
};

}  // namespace vyr::serve
