#pragma once

#include <string>
#include <string_view>

namespace vyr::serve {

/// What a client says of itself when it asks for its configuration.
struct ClientState {
    int version = 0;
    /// Files of higher resource levels are not pressed on it.
    int level = 0;
};

/// How the server answers, beside what it publishes.
struct ReplyOptions {
    /// Lists zip packs and never single files, which it does not host.
    bool zip_only = false;
    /// Gives the checksums and sizes of its two lists, which a reply may leave out.
    bool list_checksums = true;
};

/// The version of the update, or of the package, that `vyrpack` wrote to `folder`. Throws `Error` when there is none.
int PublishedVersion(const std::string& folder);

/// The configuration reply that takes `client` to what is published in `folder`, whose files are served at `root_url`.
/// It lists zip packs when there is one for every version that the client has missed, and otherwise single files.
/// Throws `Error` when the folder cannot be read.
std::string UpdateReply(const std::string& folder, const std::string& root_url, const ClientState& client,
                        const ReplyOptions& options = {});
/// Whether a server of `options` hosts the file of `path` for clients to fetch.
bool Hosts(const ReplyOptions& options, std::string_view path);

enum class Refusal { BadRequest = 1, NoDifferenceList = 2 };
std::string RefusalReply(Refusal reason);

}  // namespace vyr::serve
