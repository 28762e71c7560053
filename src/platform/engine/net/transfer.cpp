#include "platform/engine/net/transfer.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <curl/curl.h>
#define ZLIB_CONST
#include <zlib.h>

#include "platform/base/format.h"

namespace vyr {
namespace {

using Clock = std::chrono::steady_clock;
using Failure = TransferResult::Failure;

constexpr long kMaxRedirects = 10;
constexpr int kFirstErrorStatus = 400;
constexpr size_t kMaxInflatedSize = size_t{1} << 30;
constexpr char kProtocols[] = "http,https";

/// This thread's multi handle, which holds its open connections.
CURLM* ThreadConnections() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    thread_local const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), &curl_multi_cleanup);
    return multi.get();
}

/// Empty for a request that may be sent.
std::string FindFault(const Transfer& transfer) {
    const std::string scheme = ToLower(std::string_view(transfer.url).substr(0, 8));
    const bool is_http = scheme.starts_with("http://") || scheme.starts_with("https://");
    if (!is_http || transfer.url.find('\0') != std::string::npos) return "Not an http or https URL";
    constexpr std::string_view kBreaks("\r\n\0", 3);
    for (const auto& [name, value] : transfer.headers) {
        if (name.empty() || (name + value).find_first_of(kBreaks) != std::string::npos) return "Invalid request header";
    }
    return {};
}

/// A gzip or zlib stream. Nothing when it is broken or cut short; more than `most` bytes when it holds more.
std::optional<Bytes> Inflate(std::string_view packed, size_t most) {
    constexpr int kDetectHeader = 32;
    z_stream stream{.next_in = reinterpret_cast<const Bytef*>(packed.data()), .avail_in = uInt(packed.size())};
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, &inflateEnd);
    Bytes plain;
    int code = inflateInit2(&stream, MAX_WBITS + kDetectHeader);
    while (code == Z_OK && plain.size() <= most) {
        char piece[16384];
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        code = inflate(&stream, Z_NO_FLUSH);
        plain.append(piece, sizeof piece - stream.avail_out);
    }
    return code == Z_STREAM_END || plain.size() > most ? std::optional(std::move(plain)) : std::nullopt;
}

/// One transfer in flight.
class Session {
public:
    Session(const Transfer& transfer, CURLM* multi)
        : mTransfer(transfer),
          mTimeout(transfer.timeout_ms > 0 ? transfer.timeout_ms : Transfer::kDefaultTimeoutMs),
          mProgressBytes(std::max<int64_t>(1, mTimeout.count() * Transfer::kSlowestBytesPerSecond / 1000)),
          mMulti(multi),
          mEasy(curl_easy_init()) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ~Session() {
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        curl_slist_free_all(mHeaders);
    }

    TransferResult Run(const std::stop_token& stop) {
        Configure();
        if (curl_multi_add_handle(mMulti, mEasy) != CURLM_OK) return {Failure::Network, 0, "Cannot start the request"};
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(mMulti); });
        NoteActivity();
        while (mResult.Succeeded() && Advance(stop)) {
        }
        mResult.status = Status();
        if (mResult.status >= kFirstErrorStatus) Fail(Failure::Status, Format("HTTP status {0}", mResult.status));
        if (mTransfer.decode_content) DecodeBody();
        return std::move(mResult);
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(mEasy, option, value);
    }

    void Configure() {
        Set(CURLOPT_URL, mTransfer.url.c_str());
        Set(CURLOPT_PATH_AS_IS, 1L);
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        Set(CURLOPT_PROXY, "");
        Set(CURLOPT_NETRC, long{CURL_NETRC_IGNORED});
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // A cancelled transfer does not wait for its name look-up.
        Set(CURLOPT_ERRORBUFFER, mErrorText);
        Set(CURLOPT_WRITEFUNCTION, &OnBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &OnHeader);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);
        if (mTransfer.decode_content) Set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);  // libcurl would fail a reply whose encoding it does not know.
        if (mTransfer.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mTransfer.body->size()));
            Set(CURLOPT_POSTFIELDS, mTransfer.body->data());
        }
        // To libcurl "Name:" removes a header, and "Name;" is an empty one.
        mHeaders = curl_slist_append(mHeaders, "Expect:");
        for (const auto& [name, value] : mTransfer.headers) {
            mHeaders = curl_slist_append(mHeaders, (value.empty() ? name + ";" : name + ": " + value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, mHeaders);
    }

    /// Does what can be done and waits for more. False when the transfer is over.
    bool Advance(const std::stop_token& stop) {
        if (stop.stop_requested()) return Fail(Failure::Cancelled, "Cancelled");
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(mMulti, &count))
            return Fail(Failure::Network, curl_multi_strerror(code));
        if (const CURLMsg* done = curl_multi_info_read(mMulti, &count)) {
            const CURLcode code = done->data.result;
            return code != CURLE_OK && Fail(Classify(code), *mErrorText ? mErrorText : curl_easy_strerror(code));
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(mDeadline - Clock::now()).count();
        if (left <= 0) return Fail(Failure::TimeOut, "The request timed out");
        curl_multi_poll(mMulti, nullptr, 0, static_cast<int>(left), nullptr);
        return true;
    }

    static Failure Classify(CURLcode code) {
        if (code == CURLE_OPERATION_TIMEDOUT) return Failure::TimeOut;
        return code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL ? Failure::Invalid : Failure::Network;
    }

    /// The first failure counts. Always false.
    bool Fail(Failure failure, std::string text) {
        if (mResult.Succeeded()) {
            mResult.failure = failure;
            mResult.error = text.empty() ? "The request failed" : std::move(text);
        }
        return false;
    }

    int Status() const {
        long status = 0;
        curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    void DecodeBody() {
        curl_header* header = nullptr;
        if (mResult.body.empty() || curl_easy_header(mEasy, "Content-Encoding", 0, CURLH_HEADER, -1, &header)) return;
        if (!EqualsIgnoreCase(header->value, "gzip") && !EqualsIgnoreCase(header->value, "deflate")) return;
        std::optional<Bytes> plain = Inflate(mResult.body, MostBody());
        if (!plain) {
            Fail(Failure::Network, "The reply cannot be decoded");
        } else if (plain->size() > MostBody()) {
            FailTooLarge(MostBody());
            plain.reset();
        }
        mResult.body = std::move(plain).value_or("");
    }

    size_t MostBody() const {
        const auto most = static_cast<uint64_t>(mTransfer.max_body_bytes);
        return mTransfer.max_body_bytes > 0 && most < kMaxInflatedSize ? static_cast<size_t>(most) : kMaxInflatedSize;
    }

    void FailTooLarge(uint64_t most) {
        Fail(Failure::TooLarge, Format("The reply is larger than the {0} bytes allowed", most));
    }

    /// Moves the deadline as the transfer goes from sending, to waiting for the reply, to taking it in. Connecting
    /// and sending have `mTimeout` for each `mProgressBytes`, and the wait for the headers has it once. The reply then
    /// has its `limit_ms` as a whole, or again `mTimeout` for each `mProgressBytes`: only a lack of progress ends a
    /// download, never its length.
    void NoteActivity() {
        const Clock::time_point now = Clock::now();
        if (!mSentAt && (BodySent() || Status() != 0)) {  // A server may answer before it has read the whole body.
            mSentAt = now;
            const auto limit = std::chrono::milliseconds(mTransfer.limit_ms);
            mDeadline = now + (mTransfer.limit_ms > 0 ? std::min(limit, mTimeout) : mTimeout);
        }
        if (!mSentAt) return KeepProgressing(now);
        if (Status() == 0) return;
        if (!mReplying) {
            mReplying = true;
            mProgressFrom = Moved();
            if (mTransfer.limit_ms > 0) mDeadline = *mSentAt + std::chrono::milliseconds(mTransfer.limit_ms);
        }
        if (mTransfer.limit_ms <= 0) KeepProgressing(now);
    }

    /// Gives the transfer another span once enough has moved in this one.
    void KeepProgressing(Clock::time_point now) {
        if (Moved() - mProgressFrom < mProgressBytes) return;
        mProgressFrom = Moved();
        mDeadline = now + mTimeout;
    }

    bool BodySent() const { return !mTransfer.body || mSentBytes >= std::ssize(*mTransfer.body); }
    int64_t Moved() const { return mSentBytes + mHeaderBytes + mBodyBytes; }

    /// Runs a step that shows life and may throw: nothing may unwind through libcurl.
    template <class F>
    bool Progressed(F step) {
        try {
            step();
        } catch (const std::exception& failure) {
            Fail(Failure::Network, failure.what());
        }
        NoteActivity();
        return mResult.Succeeded();
    }

    void Take(std::string_view piece) {
        mBodyBytes += static_cast<int64_t>(piece.size());
        if (mTransfer.max_body_bytes > 0 && mBodyBytes > mTransfer.max_body_bytes)
            return FailTooLarge(mTransfer.max_body_bytes);
        if (!mTransfer.sink || Status() >= kFirstErrorStatus) {
            Append(piece);
        } else if (!mTransfer.sink(piece)) {
            Fail(Failure::Cancelled, "Cancelled");
        }
    }

    /// Takes the size that the reply announces, within the bound, at once: growing by doubling would leave the
    /// memory of each smaller step behind, up to about three times the bound.
    void Append(std::string_view piece) {
        Bytes& body = mResult.body;
        curl_off_t announced = 0;
        if (body.empty() && mTransfer.max_body_bytes > 0 &&
            curl_easy_getinfo(mEasy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0) {
            body.reserve(static_cast<size_t>(std::min<int64_t>(announced, mTransfer.max_body_bytes)));
        }
        body += piece;
    }

    static size_t OnBody(char* data, size_t, size_t size, void* session) {
        auto& self = *static_cast<Session*>(session);
        return self.Progressed([&] { self.Take({data, size}); }) ? size : CURL_WRITEFUNC_ERROR;
    }

    static size_t OnHeader(char*, size_t, size_t size, void* session) {
        auto& self = *static_cast<Session*>(session);
        self.mHeaderBytes += static_cast<int64_t>(size);
        self.NoteActivity();
        return size;
    }

    static int OnProgress(void* session, curl_off_t to_receive, curl_off_t received, curl_off_t to_send,
                          curl_off_t sent) {
        auto& self = *static_cast<Session*>(session);
        if (std::exchange(self.mBytesMoved, sent + received) == sent + received) return 0;
        self.mSentBytes = sent;
        return !self.Progressed([&] {
            if (self.mTransfer.on_progress) self.mTransfer.on_progress({sent, to_send, received, to_receive});
        });
    }

    const Transfer& mTransfer;
    const std::chrono::milliseconds mTimeout;
    const int64_t mProgressBytes;
    CURLM* const mMulti;
    CURL* const mEasy;
    curl_slist* mHeaders = nullptr;
    const Clock::time_point mStart = Clock::now();
    Clock::time_point mDeadline = mStart + mTimeout;
    std::optional<Clock::time_point> mSentAt;
    bool mReplying = false;
    int64_t mProgressFrom = 0;  ///< What had moved when the current span began.
    curl_off_t mBytesMoved = 0;
    int64_t mSentBytes = 0;
    int64_t mHeaderBytes = 0;
    int64_t mBodyBytes = 0;
    char mErrorText[CURL_ERROR_SIZE] = {};
    TransferResult mResult;
};

}  // namespace

TransferResult RunTransfer(const Transfer& transfer, std::stop_token stop) {
    if (std::string fault = FindFault(transfer); !fault.empty()) return {Failure::Invalid, 0, std::move(fault)};
    return Session(transfer, ThreadConnections()).Run(stop);
}

}  // namespace vyr
