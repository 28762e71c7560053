#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/base/text.h"
#include "platform/base/worker.h"
#include "support/loopback.h"

namespace vyr {

/// An HTTP server on loopback that misbehaves on demand. What it was not given is a 404.
///
///     server.Serve("/a.txt", {{.status = 500}, {.body = "text", .fault = Fault::Reset}, {.body = "text"}});
class WebServer {
public:
    enum class Fault {
        None,
        Silence,  ///< Sends nothing until `Release`.
        Stall,    ///< Sends half of the body, and the rest after `Release`.
        Reset,    ///< Sends half of the body and resets the connection.
        Trickle,  ///< Announces an endless body and sends it a byte every `kTrickleInterval`.
        Flood,    ///< Announces an endless body, sends `kFloodBytes` of it as fast as it can, and then nothing.
        Slow,     ///< Sends the body steadily, `kSlowPiece` bytes every `kSlowInterval`: slow, and never stalled.
    };
    static constexpr std::chrono::milliseconds kTrickleInterval{200};
    static constexpr std::chrono::milliseconds kSlowInterval{50};
    static constexpr size_t kSlowPiece = 1024;
    /// Enough to pass every limit, and little enough that a client without one survives.
    static constexpr int64_t kFloodBytes = int64_t{256} << 20;
    struct Reply {
        int status = 200;
        Bytes body;
        std::string header;  ///< One more, such as "Location: /b".
        Fault fault = Fault::None;
    };
    struct Request {
        std::string method;
        std::string target;                          ///< As sent.
        std::string path;                            ///< Without the query and doubled slashes.
        std::map<std::string, std::string> headers;  ///< By lower-case name.
        Bytes body;
    };

    WebServer() {
        mPort = ListenOnLoopback(mListener);
        mAcceptor = std::jthread([this] { Accept(); });
    }
    ~WebServer() {
        shutdown(mListener, SHUT_RDWR);
        mAcceptor.join();
        close(mListener);
    }

    std::string Url(std::string_view path = {}) const { return Format("http://127.0.0.1:{0}{1}", mPort, path); }
    /// An address at which nobody listens.
    static std::string DeadUrl() { return "http://127.0.0.1:1/"; }

    /// Answers the next requests for `path` with `replies` in turn, and all later ones with the last.
    void Serve(const std::string& path, std::vector<Reply> replies) {
        const std::lock_guard lock(mMutex);
        mScripts[path] = std::move(replies);
    }
    void ServeFile(const std::string& path, Bytes body) { Serve(path, {{.body = std::move(body)}}); }
    /// Lets one silent or stalled reply go on, now or when there is one.
    void Release() { mReleases.Push(true); }

    /// In the order of their arrival; all of them when no path is given.
    std::vector<Request> Requests(std::string_view path = {}) const {
        const std::lock_guard lock(mMutex);
        std::vector<Request> found = mRequests;
        std::erase_if(found, [&](const Request& request) { return !path.empty() && request.path != path; });
        return found;
    }
    /// For each endless reply that the client has hung up on, how many bytes of its body had been sent by then.
    std::vector<int64_t> EndlessBytesSent() const {
        const std::lock_guard lock(mMutex);
        return mEndlessBytesSent;
    }

private:
    void Accept() {
        std::list<std::jthread> connections;
        for (int socket; (socket = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            connections.emplace_back([this, socket](std::stop_token stop) {
                Converse(socket, stop);
                close(socket);
            });
        }
    }

    void Converse(int socket, std::stop_token stop) {
        const std::stop_callback hang_up(stop, [socket] { shutdown(socket, SHUT_RDWR); });
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        while (std::optional<Request> request = ReadRequest(socket)) {
            if (!Send(socket, NextReply(std::move(*request)), stop)) return;
        }
    }

    static std::optional<Request> ReadRequest(int socket) {
        std::string input;
        const auto read_more = [&] {
            char piece[4096];
            const ssize_t count = recv(socket, piece, sizeof piece, 0);
            input.append(piece, std::max<ssize_t>(count, 0));
            return count > 0;
        };
        size_t head_size;
        while ((head_size = input.find("\r\n\r\n")) == input.npos) {
            if (!read_more()) return std::nullopt;
        }
        const std::vector<std::string> lines = Split(input.substr(0, head_size), '\n');
        const std::vector<std::string> words = Split(lines[0], ' ');
        Request request{words.at(0), words.at(1), ReplaceAll(Split(words[1], '?')[0], "//", "/")};
        for (const std::string_view line : std::span(lines).subspan(1)) {
            request.headers[ToLower(line.substr(0, line.find(':')))] = Trim(line.substr(line.find(':') + 1));
        }
        input.erase(0, head_size + 4);
        while (std::ssize(input) < ParseInt(request.headers["content-length"]).value_or(0)) {
            if (!read_more()) return std::nullopt;
        }
        request.body = std::move(input);
        return request;
    }

    Reply NextReply(Request request) {
        const std::lock_guard lock(mMutex);
        std::vector<Reply>& script = mScripts[request.path];
        mRequests.push_back(std::move(request));
        const Reply reply = script.empty() ? Reply{404, "no such file"} : script.front();
        if (script.size() > 1) script.erase(script.begin());
        return reply;
    }

    /// False when the connection is to end.
    bool Send(int socket, const Reply& reply, std::stop_token stop) {
        const std::string whole =
            Format("HTTP/1.1 {0} -\r\nContent-Length: {1}\r\n{2}{3}\r\n{4}", reply.status, reply.body.size(),
                   reply.header, reply.header.empty() ? "" : "\r\n", reply.body);
        const auto write = [&](std::string_view bytes) {
            return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
        };
        if (reply.fault == Fault::None) return write(whole);
        if (reply.fault == Fault::Trickle || reply.fault == Fault::Flood) return SendEndless(reply, write, stop);
        if (reply.fault == Fault::Slow) return SendSlowly(std::string_view(whole), reply.body.size(), write, stop);

        const size_t pause = reply.fault == Fault::Silence ? 0 : whole.size() - (reply.body.size() + 1) / 2;
        if (!write(whole.substr(0, pause))) return false;
        if (reply.fault != Fault::Reset) return mReleases.Pop(stop) && write(whole.substr(pause));
        const linger abortive{.l_onoff = 1, .l_linger = 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        return false;
    }

    /// False when the connection is to end.
    static bool SendSlowly(std::string_view whole, size_t body_size, const std::function<bool(std::string_view)>& write,
                           std::stop_token stop) {
        if (!write(whole.substr(0, whole.size() - body_size))) return false;
        for (size_t at = whole.size() - body_size; at < whole.size(); at += kSlowPiece) {
            if (!Pause(stop, kSlowInterval) || !write(whole.substr(at, kSlowPiece))) return false;
        }
        return true;
    }

    /// False when the server hangs up meanwhile.
    static bool Pause(std::stop_token stop, std::chrono::milliseconds interval) {
        std::mutex mutex;
        std::condition_variable_any pause;
        std::unique_lock lock(mutex);
        return !pause.wait_for(lock, stop, interval, [] { return false; }) && !stop.stop_requested();
    }

    /// Until the client or the server hangs up. Always false.
    bool SendEndless(const Reply& reply, const std::function<bool(std::string_view)>& write, std::stop_token stop) {
        constexpr int64_t kEndless = int64_t{1} << 50;
        if (!write(Format("HTTP/1.1 {0} -\r\nContent-Length: {1}\r\n\r\n", reply.status, kEndless))) return false;
        const Bytes flood(1 << 16, 'x');
        std::mutex mutex;
        std::condition_variable_any pause;
        std::unique_lock lock(mutex);
        for (int64_t sent = 0; !stop.stop_requested();) {
            if (reply.fault == Fault::Flood && sent < kFloodBytes) {
                if (!write(flood)) return HungUp(sent);
                sent += std::ssize(flood);
                continue;
            }
            if (reply.fault == Fault::Trickle && !write("x")) return HungUp(sent);
            if (reply.fault == Fault::Trickle) ++sent;
            pause.wait_for(lock, stop, kTrickleInterval, [] { return false; });
        }
        return false;
    }

    bool HungUp(int64_t sent) {
        const std::lock_guard lock(mMutex);
        mEndlessBytesSent.push_back(sent);
        return false;
    }

    const int mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int mPort = 0;
    mutable std::mutex mMutex;
    std::map<std::string, std::vector<Reply>> mScripts;
    std::vector<Request> mRequests;
    std::vector<int64_t> mEndlessBytesSent;
    Mailbox<bool> mReleases;
    std::jthread mAcceptor;
};

}  // namespace vyr
