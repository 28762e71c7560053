/*
 * Times the update client's batch downloads, its checkpoint writing and its archive extraction,
 * each against a plain loop over curl, a JSON writer or libzip. One client and its server are
 * created on first use and serve all workloads of a process. Offered batches and the archive are
 * static too, so they are made once, while each download and extraction iteration first empties
 * the target folder with the timer paused. Downloads and extractions are driven by running frames
 * on this thread until a state or a callback reports the end.
 */
#include <chrono>
#include <cstdio>
#include <random>

#include <curl/curl.h>
#include <zip.h>

#include "comparison.h"
#include "foundation/database/sql_tools.h"
#include "online/update/install_journal.h"
#include "platform/base/json.h"
#include "platform/base/md5.h"
#include "platform/engine/io/zip_writer.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using Files = std::map<std::string, Bytes>;
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

constexpr char kFolder[] = "/assetbundle/android/";

/// Files that deflate to about half their size.
Files MakeFiles(int count, size_t size) {
    // The default seed gives the same contents in every process. Sixteen letters carry four bits
    // in each byte of eight, hence the deflated size of about half.
    std::minstd_rand random;
    Files files;
    for (int i = 0; i < count; ++i) {
        Bytes& content = files[Format("{0}model_{1}.abnd", kFolder, i)];
        while (content.size() < size) content += static_cast<char>('a' + random() % 16);
    }
    return files;
}

/// A client that logs as it does in a game, and has none of the files yet.
struct Client : OnlineFixture {
    Client() {
        YLog::m_log_by_stream_write = false;
        YLog::m_log_by_agent = true;
    }
    static Client& Get() {
        static Client client;
        return client;
    }

    void Uninstall(benchmark::State& state) {
        state.PauseTiming();
        ResService::Instance();
        SQLTools::Instance().RetDBTable();
        std::filesystem::remove_all(writable.Path(kFolder));
        // The folder must exist again, because opening a file for writing does not create its
        // parents.
        MakeFolders(writable.Path(kFolder));
        state.ResumeTiming();
    }
    // The returned handle closes the file when it goes, so a temporary one is closed at the end of
    // its statement.
    File Create(const std::string& path) const { return {std::fopen(writable.Path(path).c_str(), "wb"), &std::fclose}; }
};

/// Frames follow each other at once. Only one that had nothing to do gives way, since processor time is what counts.
void RunUnthrottled(const std::function<bool()>& done, const std::function<int()>& progress) {
    while (!done()) {
        // Progress is compared across a single frame, so a download that advances in each one
        // never sleeps.
        const int before = progress();
        RunFrames();
        if (progress() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The server's own time is part of both sides.

const Files& BatchFiles() {
    // The shift gives 32 KiB, so the batch holds 62.5 MiB.
    static const Files files = MakeFiles(2000, 32 << 10);
    return files;
}

const DiffFileList& OfferedBatch() {
    static const auto batch = Client::Get().Offer(BatchFiles());
    return *batch;
}

template <int kProvider>
void DownloadBatch(benchmark::State& state) {
    // Each provider has its own copy of this static, so its setup runs once per process. The files
    // are on offer before the service starts.
    [[maybe_unused]] static const bool started = [] {
        OfferedBatch();
        Client::Configure(kProvider);
        ResService::Instance().Start();
        return true;
    }();
    DownloadManager& manager = DownloadManager::Instance();
    for (auto _ : state) {
        Client::Get().Uninstall(state);
        const auto check = [&](DownloadResult result, const auto&) {
            if (result != DownloadResult::SUCCESS) state.SkipWithError("the batch failed");
        };
        // As an install does: what each file replaces is kept until the end.
        ResService::Instance().Journal().Open();
        // The manager gets a copy of the list, and the static batch stays as it was for later
        // iterations.
        manager.AddBatchDownload(std::make_shared<DiffFileList>(OfferedBatch()), check, FileType::NormalFile);
        RunUnthrottled([&] { return !manager.DownloadState(); }, [&] { return manager.GetDownLoadCount(); });
        ResService::Instance().Journal().Commit();
    }
}

void DownloadInTurn(benchmark::State& state) {
    // One handle serves all files, so curl can keep its connection open between them.
    const DiffFileList& batch = OfferedBatch();
    Client& client = Client::Get();
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    Bytes body;
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    // The plus turns the lambda into a plain function pointer, which a variadic call needs.
    // Returning less than the given size would make curl abort the transfer.
    curl_easy_setopt(
        curl.get(), CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* out) {
            static_cast<Bytes*>(out)->append(data, size);
            return size;
        });
    for (auto _ : state) {
        client.Uninstall(state);
        for (const auto& [path, file] : batch.list) {
            // The callback appends, so without this the digest would also cover the previous
            // files.
            body.clear();
            curl_easy_setopt(curl.get(), CURLOPT_URL, client.server.Url(path).c_str());
            if (curl_easy_perform(curl.get()) != CURLE_OK || Util::MD5Buffer(body) != file->md5) {
                return state.SkipWithError("a download failed");
            }
            std::fwrite(body.data(), 1, body.size(), client.Create(path).get());
        }
    }
}

const bench::Comparison kSlots("online/download 2,000 files, provider 0", 1.5, DownloadBatch<0>, DownloadInTurn);
const bench::Comparison kPool("online/download 2,000 files, provider 1", 1.5, DownloadBatch<1>, DownloadInTurn);

// The worst frames of a long batch are the one that starts it, which writes the text of every entry, and those that
// write its checkpoint. Both are timed together here.

const DiffFileList& LongBatch() {
    // The files hold one byte each, since the cost measured here comes from the number of entries
    // and not from their contents.
    static const auto batch = Client::Get().Offer(MakeFiles(20000, 1));
    return *batch;
}

void CheckpointFrame(benchmark::State& state) {
    const auto& [path, file] = *LongBatch().list.begin();
    Client::Configure(0, "download_store_count = 1");
    Client::Get().writable.Write(path, "current");
    // The first entry is recorded at the version and digest that the batch offers, with a file in
    // its place.
    ResService::Instance().UpdateRes(path, file->version, file->md5);
    for (auto _ : state) {
        state.PauseTiming();
        DownloadManager::Instance().Reset();  // As the end of the last batch does.
        // Copying 20,000 entries belongs to the setup, so it happens while the timer is paused and
        // the timed call takes the copy by move.
        auto batch = std::make_shared<DiffFileList>(LongBatch());
        state.ResumeTiming();
        DownloadManager::Instance().AddBatchDownload(std::move(batch), {}, {});
        RunFrames();
    }
}

void DumpCheckpointTree(benchmark::State& state) {
    // The tree is parsed once, so the loop times only turning it into text and writing the file.
    const Json tree = ParseJson(LongBatch().ToJson());
    for (auto _ : state) Client::Get().writable.Write(DownloadManager::kCheckpointPath, WriteJson(tree));
}

const bench::Comparison kWorstFrame("online/worst frame of a 20,000-file batch", 1.0, CheckpointFrame,
                                    DumpCheckpointTree);

const std::string& Archive() {
    static const std::string name = [] {
        const Files files = MakeFiles(200, 256 << 10);
        Client::Get().Offer(files);
        ZipWriter zip;
        // Paths begin with a slash, which is cut off because names in an archive are relative:
        // "/assetbundle/android/..." becomes "assetbundle/android/...".
        for (const auto& [path, content] : files) zip.Add(path.substr(1), content);
        // The archive lies outside the folder that Uninstall removes, so it lasts through all
        // iterations.
        zip.Save(Client::Get().writable.Path("pack.zip"));
        return "pack.zip";
    }();
    return name;
}

void Extract(benchmark::State& state) {
    const std::string& archive = Archive();
    for (auto _ : state) {
        Client::Get().Uninstall(state);
        std::optional<ZipLoader::UnzipResult> result;
        ZipLoader::Instance().UnzipFile({archive}, [&](auto outcome) { result = outcome; });
        // The wait ends on any outcome, so success is checked separately. An empty result compares
        // unequal to it as well.
        if (!RunUntil([&] { return result.has_value(); }) || result != ZipLoader::UnzipResult::Success) {
            return state.SkipWithError("the extraction failed");
        }
    }
}

void ExtractInOnePass(benchmark::State& state) {
    Client& client = Client::Get();
    const std::string archive = client.writable.Path(Archive());
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        client.Uninstall(state);
        zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            zip_file_t* entry = zip_fopen_index(zip, i, 0);
            const File out = client.Create(zip_get_name(zip, i, 0));
            Md5 digest;
            // A read returns zero at the end of an entry and a negative number on an error, and
            // the loop stops on either.
            for (zip_int64_t size; (size = zip_fread(entry, buffer.data(), buffer.size())) > 0;) {
                digest.Add({buffer.data(), static_cast<size_t>(size)});
                std::fwrite(buffer.data(), 1, size, out.get());
            }
            // The digest is not used otherwise, and the compiler could drop the work behind it.
            benchmark::DoNotOptimize(digest.FinishAsHex());
            zip_fclose(entry);
        }
        // Discarding closes the archive without writing anything back.
        zip_discard(zip);
    }
}

const bench::Comparison kExtract("online/extract an archive", 2.2, Extract, ExtractInOnePass);

}  // namespace
}  // namespace vyr
