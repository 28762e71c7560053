#include "online/download/www_downloader2.h"

#include <algorithm>

#include "client/core/config/client_info.h"
#include "foundation/log/ylog.h"
#include "online/http/http_log.h"
#include "online/update/res_service.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

void WWWDownloader2::Start(int threadNum) {
    StartLanes(threadNum);
    YLog::Log("key-path>>>>HttpRequest Start With {0} Thread", threadNum);
}

void WWWDownloader2::Start() {
    int count = 1;
    ClientInfo::ReadConfigNumber("EngineModule.http_thread", count);
    Start(count);
}

void WWWDownloader2::SetThreadStartFlag(bool flag) {
    if (flag) return StartLanes(static_cast<int>(mLanes.size()));
    for (Lane& lane : mLanes) {
        lane.running = false;
        lane.leave.request_stop();
    }
}

void WWWDownloader2::OnDestroy() {
    if (mLanes.empty()) return;
    YLog::Log("WWWDownloader2 OnDestroy");
    SetThreadStartFlag(false);
    mLanes.clear();
}

int WWWDownloader2::StartRequestGetEx(DownResInfo request) {
    const bool is_retry = request.RetryTime > 0;
    const int id = _requestId++;
    DownResInfoEx attempt{DownloadAttempt(std::move(request), is_retry), id};
    attempt.transfer.timeout_ms = attempt.timeout_ms;
    attempt.bytes_received = &_byteDownloadedDic[id];
    YLog::Log("[key-path]WWWDownloader2 Request Enqueue {0}", attempt.transfer.url);
    RequestQueue.Push(std::move(attempt));
    return id;
}

int64_t WWWDownloader2::GetByteDownloaded(int requestId) const {
    const auto found = _byteDownloadedDic.find(requestId);
    return found == _byteDownloadedDic.end() ? 0 : found->second.load();
}

void WWWDownloader2::OnUpdate() {
    if (std::optional<DownResInfoEx> attempt = ResponseQueue.TryPop()) {
        _byteDownloadedDic.erase(attempt->Id);
        mService.HttpDownloadComplete(std::move(attempt->record));
    }
}

void WWWDownloader2::StartLanes(int count) {
    for (int index = 0; index < count; ++index) {
        Lane& lane = index < std::ssize(mLanes) ? mLanes[index] : mLanes.emplace_back();
        if (lane.running) continue;
        const auto threadTotalNumber = std::ranges::count_if(mLanes, &Lane::running);
        EngineLog::Info("WWWDownloader2 start thread num: {0}, current start: {1}", threadTotalNumber, index);
        lane.running = true;
        lane.leave = {};
        lane.thread.Post(
            [this, index, leave = lane.leave.get_token()](std::stop_token cancel) { RunLoop(index, leave, cancel); });
    }
}

void WWWDownloader2::RunLoop(int index, std::stop_token leave, std::stop_token cancel) {
    YLog::Log("HttpRequest Thread {0} Start", index);
    while (std::optional<DownResInfoEx> attempt = RequestQueue.Pop(leave)) {
        const std::string& path = attempt->record.Path;
        const TransferResult reply = attempt->Run(mService, *attempt->bytes_received, cancel);
        if (!reply.Succeeded()) LogRequestFailure(path, reply);
        attempt->ThreadId = index;
        attempt->Error = reply.error;
        YLog::Log("WWWDownloader2 Response Enqueue url: {0}", path);
        ResponseQueue.Push(std::move(*attempt));
    }
    YLog::Log("[KeyPath] Download thread {0} stop", index);
}

}  // namespace vyr
