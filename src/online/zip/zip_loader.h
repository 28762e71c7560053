#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/base/event.h"
#include "platform/base/worker.h"

namespace vyr {

/// Unpacks downloaded archives into the writable folder, one request at a time, on a thread of its own.
/// Only entries that the remote list shows to be newer are written.
class ZipLoader : public Singleton<ZipLoader> {
public:
    /// Of several problems in one request, the last counts.
    enum class UnzipResult {
        Waiting = 0,
        Success = 1,
        UnzipError = 2,     ///< An archive could not be read. Ends the request.
        ResMd5Error = 3,    ///< An entry was not what the remote list says. Skips the entry.
        ResWriteError = 4,  ///< Skips the rest of the archive.
        UserCancel = 5,
    };
    using UnzipCallback = std::function<void(UnzipResult)>;

    ZipLoader();
    ~ZipLoader() override;

    /// Queues archives, by their paths in the writable folder, and returns the request's id. The request belongs to
    /// the current round of `ResService`: once that ends, it writes nothing more and its callback is not called.
    int UnzipFile(std::vector<std::string> fileList, UnzipCallback callback);
    /// Once per frame: reports one finished request.
    void Update();
    /// The compressed size of what the current or last request has written, whatever the id.
    int64_t GetUnzipBytes(int /*id*/) const { return _currentUnzippedByte; }
    /// While set, requests end before their next entry. `UnzipFile` clears it.
    void StopZipFile(bool stopFlag) { _stopUnzipFlag = stopFlag; }
    /// Cuts the running request short and waits for the thread; no further callback is called. The engine's shutdown
    /// does this by itself.
    void OnDestroy();

private:
    struct UnzipRequest {
        int Id = 0;
        std::vector<std::string> FileList;
        UnzipCallback UnzipCallbackList;
        UnzipResult Result = UnzipResult::Waiting;
        uint64_t Round = 0;  ///< See `ResService::CurrentRound`.
    };
    class Extraction;

    int _taskId = 0;
    std::atomic<int64_t> _currentUnzippedByte = 0;
    std::atomic<bool> _stopUnzipFlag = false;
    Mailbox<UnzipRequest> _unzipFinishList;
    Worker _zipThread{"unzip"};
    Subscription mShutdownStep;
};

std::string_view ToText(ZipLoader::UnzipResult result);

}  // namespace vyr
