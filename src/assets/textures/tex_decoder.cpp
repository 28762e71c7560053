/*
 * Passes textures one at a time between the main thread and a worker. Images are filed under a
 * key, and a request then puts the key into an ordered queue. The worker takes one image of the
 * first key, converts it unlocked and leaves a result. It waits until that result has been
 * applied, because the next conversion overwrites the same pixel buffers.
 */
#include "assets/textures/tex_decoder.h"

#include <algorithm>

#include "assets/textures/rgb_convert.h"
#include "foundation/log/ylog.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

void TexDecoder::Start() {
    if (_threadStartFlag) return;
    try {
        mWorker.Post([this](std::stop_token stop) { Run(stop); });
        _threadStartFlag = true;
        YLog::Log("Create Thread for decode texture, id = {0}", 0);
    } catch (const std::exception&) {
        YLog::Log("Create Thread for decode texture fail, id = {0}", 0);
    }
}

void TexDecoder::OnDestroy() {
    _threadStartFlag = false;
    // Stopped before the lock is taken: the worker needs the lock to finish its turn, so joining
    // it while holding the lock could deadlock.
    mWorker.Stop();
    const std::lock_guard lock(mLock);
    DecoderMap.clear();
    RequestPriorityQueue.clear();
    mResponse.reset();
    mInFlight = false;
}

void TexDecoder::OnUpdate() {
    std::unique_lock lock(mLock);
    // Takes the result out but leaves mInFlight set, which keeps the worker waiting while the
    // pixels are read without the lock.
    const std::optional<TexDecoderResult> result = std::exchange(mResponse, {});
    if (!result) return;

    // Unlocked, since the owner's completion call may file requests.
    lock.unlock();
    Guarded("a decoded texture", [&] { RGBConvert::DecodeTexCallBack(*result); });
    lock.lock();
    mInFlight = false;
    DecodeEvent.notify_one();
}

void TexDecoder::AddDecodeRequestInfo(const std::string& keyName, TextureDecoderRequestInfo requestInfo) {
    const std::lock_guard lock(mLock);
    DecoderMap[keyName].push_back(std::move(requestInfo));
}

void TexDecoder::StartDecodeRequest(const std::string& keyName, TexDecodeType type, TexDecodePriority priority) {
    const std::lock_guard lock(mLock);
    RequestPriorityQueue[GetCombinePriorityValue(priority, GetRequestId())] = {keyName, type};
    DecodeEvent.notify_one();
}

bool TexDecoder::IsDecoding(const std::string& keyName) const {
    const std::lock_guard lock(mLock);
    const auto is_for_key = [&](const auto& request) { return request.second.KeyName == keyName; };
    // The last result removes the key from the queue, so a result that is not yet collected has to
    // be checked as well.
    return (mResponse && mResponse->KeyName == keyName) || std::ranges::any_of(RequestPriorityQueue, is_for_key);
}

uint32_t TexDecoder::GetCombinePriorityValue(TexDecodePriority priority, uint32_t request_id) {
    // The map serves the smallest value first. Request 5 as MODEL gives 0xFD000005 and goes ahead
    // of request 1 as NORMAL, 0xFF000001; within one priority the lower number wins.
    return (255 - static_cast<uint32_t>(priority)) << 24 | (request_id & 0xFFFFFF);
}

// The worker

void TexDecoder::Run(std::stop_token stop) {
    while (std::optional<Turn> turn = AwaitTurn(stop)) {
        bool failed = false;
        try {
            Convert(*turn);
        } catch (const std::exception& failure) {
            YLog::LogWarning("TexDecoder request Exception {0}", failure.what());
            failed = true;
        }
        AddToFinishQueue(std::move(*turn), failed);
    }
}

std::optional<TexDecoder::Turn> TexDecoder::AwaitTurn(std::stop_token stop) {
    std::unique_lock lock(mLock);
    DecodeEvent.wait(lock, stop, [this] { return !mInFlight && !RequestPriorityQueue.empty(); });
    if (stop.stop_requested()) return std::nullopt;

    // The request is read but stays queued, so a more urgent one filed meanwhile gets the next
    // turn and this key resumes afterwards.
    const auto& [order, request] = *RequestPriorityQueue.begin();
    Turn turn{order, {request}};
    if (const auto list = DecoderMap.find(request.KeyName); list != DecoderMap.end()) {
        turn.texture = std::move(list->second.front());
        list->second.pop_front();
        if (list->second.empty()) DecoderMap.erase(list);
    }
    // Evaluated after the image is taken: a key with three images reports false, false, true, and
    // a key with none reports true at once.
    turn.result.AllDecodeComplete = !DecoderMap.contains(request.KeyName);
    return turn;
}

void TexDecoder::Convert(Turn& turn) {
    if (!turn.texture) return;
    const auto convert = turn.result.DecodeType == TexDecodeType::RGB565 ? &RGBConvert::ConvertToRGBByThread
                                                                         : &RGBConvert::GeneratePngFrom2JpgByThread;
    if (auto response = convert(*turn.texture)) turn.result.Response_list.push_back(std::move(*response));
}

void TexDecoder::AddToFinishQueue(Turn turn, bool drop_rest) {
    const std::lock_guard lock(mLock);
    // After an exception the key's other images are dropped and this result becomes its last, so
    // the owner still gets its completion call.
    if (drop_rest) {
        DecoderMap.erase(turn.result.KeyName);
        turn.result.AllDecodeComplete = true;
    }
    if (turn.result.AllDecodeComplete) RequestPriorityQueue.erase(turn.order);
    mResponse = std::move(turn.result);
    mInFlight = true;
}

}  // namespace vyr
