#include "tools/serve/update_server.h"

#include <cstdio>

#include <httplib.h>

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/base/text.h"

namespace vyr::serve {
namespace {

constexpr size_t kRequestsPerConnection = 10000;
/// Stopping waits for idle connections to lapse.
constexpr time_t kIdleSeconds = 1;

/// The client is sent back to the address by which it came, which need not be the one that the server listens on.
std::string AnswerConfigRequest(const httplib::Request& request, const UpdateServer::Options& options,
                                const std::string& own_address) {
    const std::optional<int> version = ParseInt(request.get_param_value("local_res_version"));
    const std::optional<int> level = ParseInt(request.get_param_value("level"));
    if (!version || !level) return RefusalReply(Refusal::BadRequest);
    try {
        const std::string address = request.has_header("Host") ? request.get_header_value("Host") : own_address;
        return UpdateReply(options.folder, "http://" + address, {*version, *level}, options.reply);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vyrserve: %s\n", failure.what());
        return RefusalReply(Refusal::NoDifferenceList);
    }
}

}  // namespace

UpdateServer::UpdateServer(Options options)
    : mOptions(std::move(options)), mServer(std::make_unique<httplib::Server>()) {
    PublishedVersion(mOptions.folder);
    mServer->set_mount_point("/", mOptions.folder);
    mServer->Get(kConfigPath, [this](const httplib::Request& request, httplib::Response& response) {
        response.set_content(AnswerConfigRequest(request, mOptions, Address()), "text/plain; charset=utf-8");
    });
    mServer->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == kConfigPath || Hosts(mOptions.reply, request.path)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 404;
        return httplib::Server::HandlerResponse::Handled;
    });
    mServer->set_tcp_nodelay(true)
        .set_keep_alive_max_count(kRequestsPerConnection)
        .set_keep_alive_timeout(kIdleSeconds);
    Bind();
    mListener = std::jthread([this] { mServer->listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!mServer->is_running()) std::this_thread::yield();
}

UpdateServer::~UpdateServer() {
    mServer->stop();
}

std::string UpdateServer::Address() const {
    return Format(Contains(mOptions.host, ":") ? "[{0}]:{1}" : "{0}:{1}", mOptions.host, mOptions.port);
}

void UpdateServer::Bind() {
    // By default the library would share a busy port with the server that has it.
    mServer->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    if (mOptions.port != 0 && mServer->bind_to_port(mOptions.host, mOptions.port)) return;
    mOptions.port = mServer->bind_to_any_port(mOptions.host);
    if (mOptions.port < 0) throw Error("cannot listen on {0}", mOptions.host);
}

}  // namespace vyr::serve
