#pragma once

#include <map>
#include <unordered_map>

#include "assets/textures/decode_records.h"
#include "foundation/common/singleton.h"
#include "platform/base/worker.h"

namespace vyr {

/// Converts JPEG textures on one worker thread. Textures are registered under a key and then requested together; the
/// worker converts one, and goes on only when the main thread has applied it. Call it from the main thread.
class TexDecoder : public Singleton<TexDecoder> {
public:
    /// Requests that were filed before wait for it. Safe to repeat.
    void Start();
    /// Joins the worker and abandons what is left.
    void OnDestroy();
    /// Applies at most one result.
    void OnUpdate();

    void AddDecodeRequestInfo(const std::string& keyName, TextureDecoderRequestInfo requestInfo);
    /// A key without textures completes too, with one empty result.
    void StartDecodeRequest(const std::string& keyName, TexDecodeType type, TexDecodePriority priority);
    /// Whether the key has been requested and its last result is still to come.
    bool IsDecoding(const std::string& keyName) const;

    /// Rises with falling priority, and then with the request's number.
    static uint32_t GetCombinePriorityValue(TexDecodePriority priority, uint32_t request_id);

private:
    /// One turn of the worker.
    struct Turn {
        uint32_t order = 0;
        TexDecoderResult result;
        std::optional<TextureDecoderRequestInfo> texture;
    };

    uint32_t GetRequestId() { return _requestId++; }
    void Run(std::stop_token stop);
    std::optional<Turn> AwaitTurn(std::stop_token stop);
    static void Convert(Turn& turn);
    void AddToFinishQueue(Turn turn, bool drop_rest);

    bool _threadStartFlag = false;
    uint32_t _requestId = 1;

    mutable std::mutex mLock;  ///< Guards what follows. Never held during a conversion or a callback.
    std::condition_variable_any DecodeEvent;
    std::map<uint32_t, TexDecoderData> RequestPriorityQueue;
    std::unordered_map<std::string, std::deque<TextureDecoderRequestInfo>> DecoderMap;
    std::optional<TexDecoderResult> mResponse;
    /// From the end of a conversion until its result has been applied: the worker's buffers are in use.
    bool mInFlight = false;

    Worker mWorker{"texture decoder"};
};

}  // namespace vyr
