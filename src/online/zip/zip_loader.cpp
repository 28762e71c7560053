/*
 * Carries unzip requests from the caller to a worker thread and back: `UnzipFile` posts one, an
 * `Extraction` runs it there, and `Update` takes the finished request from a mailbox and calls its
 * callback. For each archive entry the extraction asks the remote list whether it is wanted,
 * hashes it, then journals, writes and records it. The round number taken in `UnzipFile` ties
 * these steps together: it is compared before each entry, handed to `WriteInRound` for each write,
 * and compared again before the callback.
 */
#include "online/zip/zip_loader.h"

#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/update/install_journal.h"
#include "online/update/res_service.h"
#include "online/update/version_list.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/md5.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

using enum ZipLoader::UnzipResult;

/// The work of one request, on the extraction thread.
class ZipLoader::Extraction {
public:
    Extraction(ZipLoader& loader, ResService& service, uint64_t round, bool check_md5, std::stop_token quit)
        : mLoader(loader),
          mService(service),
          mRemote(service.GetRemoteList()),
          mRound(round),
          mCheckMd5(check_md5),
          mQuit(quit) {}

    // The byte count restarts here rather than in `UnzipFile`, so queuing a request does not reset
    // the progress of the one still running.
    UnzipResult Run(const std::vector<std::string>& archives) {
        YLog::Log("[keypath] ZipLoader unzip_begin");
        mLoader._currentUnzippedByte = 0;
        for (const std::string& archive : archives) {
            ExtractArchive(archive);
            // After a checksum or write error the next archive is still tried; only an unreadable
            // archive or a cancel ends the whole request.
            if (mResult == UnzipError || mResult == UserCancel) break;
        }
        YLog::Log("[keypath] ZipLoader unzip_finish\tresult[{0}]", mResult);
        return mResult;
    }

private:
    static constexpr size_t kBufferSize = 1 << 20;

    void ExtractArchive(const std::string& archive) {
        const std::string path = Util::GetWritablePath(archive);
        try {
            if (!StaysInside(archive)) throw Error("the path leaves the writable directory");
            const ZipReader zip = ZipReader::FromFile(path);
            for (const ZipEntry& entry : zip.Entries()) {
                // The stop flag and the round are looked at here, between entries, while `Stream`
                // also watches for the quit, so that one large entry cannot hold up the shutdown.
                if (mLoader._stopUnzipFlag || mQuit.stop_requested() || mService.CurrentRound() != mRound) {
                    YLog::Log("[keypath]\tZipLoader user_cancel");
                    mResult = UserCancel;
                    return;
                }
                if (!entry.is_file) continue;
                const UnzipResult outcome = ExtractEntry(zip, entry);
                // A later success does not hide an earlier problem: a checksum error followed by
                // ten good entries still reports `ResMd5Error`.
                if (outcome != Success) mResult = outcome;
                if (outcome == ResWriteError || outcome == UserCancel) return;
            }
        } catch (const std::exception& failure) {
            // A quit during the hashing pass also arrives here, as the exception from `Stream`;
            // during the writing pass `Write` catches it first and it counts as a write error.
            YLog::Log("[keypath]\tZipLoader unzip_error\tzip_file[{0}]\terror[{1}]", path, failure.what());
            mResult = UnzipError;
        }
    }

    /// The entry is read twice, so that none is held in memory and a bad one touches no file.
    UnzipResult ExtractEntry(const ZipReader& zip, const ZipEntry& entry) {
        // The list is keyed by normalised path, so the name must be normalised before the lookup.
        // The same form then names the file, the journal entry and the recorded version.
        const std::string name = Util::NormalizePath(entry.name);
        if (!StaysInside(name)) return WriteFailed(name);
        const DataInfo& remote = (*mRemote)[name];
        if (!mService.CheckIsNeedUpdate(name, remote.version)) {
            YLog::Log("[keypath] ZipLoader res_not_need_update\t[{0}]", name);
            return Success;
        }

        Md5 digest;
        Stream(zip, entry, [&](std::string_view piece) { digest.Add(piece); });
        const std::string md5 = digest.FinishAsHex();
        if (mCheckMd5 && !EqualsIgnoreCase(md5, remote.md5)) {
            YLog::Log("[keypath] ZipLoader res_md5_error\tres[{0}]\tres_md5[{1}]\tremote_md5[{2}]", name, md5,
                      ToLower(remote.md5));
            return ResMd5Error;
        }

        const std::string path = Util::GetWritablePath(name);
        bool kept = true;
        bool written = false;
        // The order matters. `Keep` comes first, and when it fails the file is left as it was.
        // `UpdateRes` comes last and only after a committed write, so the recorded version does
        // not run ahead of the bytes on disk.
        const bool current = mService.WriteInRound(mRound, [&] {
            try {
                mService.Journal().Keep(name);
            } catch (const Error& failure) {
                YLog::Log("WriteFile error   file[{0}]   error[{1}]", path, failure.what());
                kept = false;
                return;
            }
            if (FileExists(path)) mService.BeginReplacingRes(name);
            written = Write(zip, entry, path);
            if (written) mService.UpdateRes(name, remote.version, md5);
        });
        if (!current) {
            YLog::Log("[keypath]\tZipLoader user_cancel");
            return UserCancel;
        }
        // The two flags mean something only once `WriteInRound` has reported that the round was
        // current, which is why the cancel is dealt with before them.
        if (!kept || !written) return WriteFailed(name);
        mLoader._currentUnzippedByte += entry.compressed_size;
        return Success;
    }

    // When a step throws, `file` goes out of scope uncommitted, so the old file stays in place and
    // the temporary one is removed.
    bool Write(const ZipReader& zip, const ZipEntry& entry, const std::string& path) {
        try {
            FileReplacement file(path);
            Stream(zip, entry, [&](std::string_view piece) { file.Write(piece); });
            file.Commit();
            return true;
        } catch (const Error& failure) {
            YLog::Log("WriteFile error   file[{0}]   error[{1}]", path, failure.what());
            return false;
        }
    }

    // Both passes share `mBuffer`, so the memory needed stays at 1 MiB however large the entry is.
    void Stream(const ZipReader& zip, const ZipEntry& entry, const std::function<void(std::string_view)>& sink) {
        zip.Stream(entry, mBuffer, [&](std::string_view piece) {
            if (mQuit.stop_requested()) throw Error("the client is quitting");
            sink(piece);
        });
    }

    static UnzipResult WriteFailed(const std::string& name) {
        YLog::Log("[keypath]\tZipLoader res_write_error\tres[{0}]", name);
        return ResWriteError;
    }

    ZipLoader& mLoader;
    ResService& mService;
    /// One list for the whole request, so that a reload cannot pair one version's number with another's bytes.
    const std::shared_ptr<const VersionList> mRemote;
    const uint64_t mRound;  ///< Once it ends, nothing more is written.
    const bool mCheckMd5;
    const std::stop_token mQuit;
    std::vector<char> mBuffer = std::vector<char>(kBufferSize);
    UnzipResult mResult = Success;
};

ZipLoader::ZipLoader() : mShutdownStep(FrameLoop::Add(FramePhase::Shutdown, [this] { OnDestroy(); })) {}

ZipLoader::~ZipLoader() {
    FrameLoop::Remove(mShutdownStep);
}

int ZipLoader::UnzipFile(std::vector<std::string> fileList, UnzipCallback callback) {
    _stopUnzipFlag = false;
    const int id = _taskId++;
    ResService& service = ResService::Instance();
    // The round is read now and not when the work starts: a request that waits behind a long one
    // still belongs to the round in which it was asked for.
    UnzipRequest request{id, std::move(fileList), std::move(callback), UnzipResult::Waiting, service.CurrentRound()};
    _zipThread.Post([this, request = std::move(request), service = Share(&service),
                     check_md5 = ResService::BCheckMd5](std::stop_token quit) mutable {
        request.Result = Extraction(*this, *service, request.Round, check_md5, quit).Run(request.FileList);
        _unzipFinishList.Push(std::move(request));
    });
    return id;
}

void ZipLoader::Update() {
    // At most one request is taken per call, so three that finish together are reported over three
    // calls. One whose round has ended is taken out and dropped.
    const std::optional<UnzipRequest> request = _unzipFinishList.TryPop();
    // One of an ended round answers nobody: the flow that asked for it has been withdrawn.
    if (request && request->UnzipCallbackList && request->Round == ResService::Instance().CurrentRound()) {
        Guarded("unzip callback", [&] { request->UnzipCallbackList(request->Result); });
    }
}

void ZipLoader::OnDestroy() {
    // The thread is stopped before the mailbox is drained, because a running request pushes its
    // result as its last act and would otherwise leave it behind.
    _zipThread.Stop();
    _unzipFinishList.Drain();
}

std::string_view ToText(ZipLoader::UnzipResult result) {
    // The names stand in the order of the enumerators, whose value is the index: `ResWriteError`
    // is 4 and finds the fifth name. A new enumerator needs its name at the same place.
    static constexpr std::string_view kNames[] = {"Waiting",     "Success",       "UnzipError",
                                                  "ResMd5Error", "ResWriteError", "UserCancel"};
    return kNames[static_cast<size_t>(result)];
}

}  // namespace vyr
