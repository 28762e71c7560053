/*
 * Collects entries and writes them as a zip archive through libzip, to memory or to a file. Adding
 * just records a name with its content or path; the work happens in ToBytes and Save. Both create
 * a libzip target and pass it to Archive::Write, which adds the entries and closes the archive,
 * and closing is what compresses and writes. An archive without entries takes a separate path.
 * Time and permissions are fixed, so they do not vary with the machine's clock or the source
 * files.
 */
#include "platform/engine/io/zip_writer.h"

#include <ctime>
#include <memory>

#include <sys/stat.h>

#include "platform/base/file.h"
#include "platform/engine/io/zip_error.h"

namespace vyr {
namespace {

constexpr zip_uint32_t kDeflateLevel = 6;
// The Unix mode belongs in the upper 16 bits, where ZipReader looks for it.
constexpr zip_uint32_t kFileAttributes = zip_uint32_t{S_IFREG | 0644} << 16;

/// Archives store local time, so this is the same stamp in every time zone.
time_t FixedTime() {
    // Years count from 1900 and the unset month is January, so this is noon on 1 January 2000,
    // local time. The -1 leaves daylight saving to the library.
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&noon);
}

/// libzip writes nothing at all for an archive without entries.
Bytes EmptyArchive() {
    // The record that ends a zip archive: a signature of 4 bytes and 18 zeros, which say that
    // there are no entries.
    return "PK\x05\x06" + Bytes(18, '\0');
}

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

}  // namespace

/// An archive on its way into a libzip source.
class ZipWriter::Archive {
public:
    // The entries must stay alive and unchanged until this returns, as libzip keeps pointers to
    // their content.
    static void Write(const std::vector<Entry>& entries, zip_source_t* target) {
        Archive archive(target);
        for (const Entry& entry : entries) archive.Add(entry);
        // A successful close frees the handle, so it is released afterwards. On failure it is
        // still owned, and the destructor discards it.
        if (zip_close(archive.mZip.get()) != 0) throw Error(zip_strerror(archive.mZip.get()));
        (void)archive.mZip.release();
    }

private:
    explicit Archive(zip_source_t* target) {
        ZipError error;
        mZip.reset(zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, error.Out()));
        if (!mZip) error.Throw();
        // Closing or discarding the archive gives up one reference to the target, and the caller's
        // pointer another. Without this extra one ToBytes could not read the result.
        zip_source_keep(target);
    }

    void Add(const Entry& entry) {
        zip_t* const zip = mZip.get();
        const auto check = [&](bool succeeded) {
            if (!succeeded) throw Error("zip entry '{0}': {1}", entry.name, zip_strerror(zip));
        };
        Source source(entry.path.empty() ? zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0)
                                         : zip_source_file(zip, entry.path.c_str(), 0, -1),
                      &zip_source_free);
        check(source != nullptr);
        // A name that is already in the archive makes this fail, so duplicates throw. libzip owns
        // the source only after success, hence the release below the check.
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source.get(), ZIP_FL_ENC_GUESS);
        check(index >= 0);
        (void)source.release();
        const bool deflate = entry.method == Method::Deflate;
        check(zip_set_file_compression(zip, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                       deflate ? kDeflateLevel : 0) == 0);
        check(zip_file_set_mtime(zip, index, mTime, 0) == 0);
        check(zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, kFileAttributes) == 0);
    }

    std::unique_ptr<zip_t, void (*)(zip_t*)> mZip{nullptr, &zip_discard};
    // Worked out once, so all entries of an archive share it.
    time_t mTime = FixedTime();
};

void ZipWriter::Add(std::string name, Bytes content, Method method) {
    mEntries.push_back({std::move(name), std::move(content), {}, method});
}

void ZipWriter::AddFile(std::string name, std::string path, Method method) {
    // The file is not opened here, so it must still be in place when the archive is written.
    mEntries.push_back({std::move(name), {}, std::move(path), method});
}

Bytes ZipWriter::ToBytes() const {
    if (mEntries.empty()) return EmptyArchive();
    ZipError error;
    const Source target(zip_source_buffer_create(nullptr, 0, 0, error.Out()), &zip_source_free);
    if (!target) error.Throw();
    Archive::Write(mEntries, target.get());

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The target now holds the finished archive, and has to be opened before it can be read back.
    // A failure or a short read falls through to the error below.
    if (zip_source_stat(target.get(), &stat) == 0 && zip_source_open(target.get()) == 0) {
        Bytes bytes(stat.size, '\0');
        const zip_int64_t got = zip_source_read(target.get(), bytes.data(), bytes.size());
        zip_source_close(target.get());
        if (got == std::ssize(bytes)) return bytes;
    }
    throw Error(zip_error_strerror(zip_source_error(target.get())));
}

void ZipWriter::Save(const std::string& path) const {
    if (mEntries.empty()) return ReplaceFile(path, EmptyArchive());
    // The folder part keeps its slash: out/a.zip needs out/, and a bare name needs no folder.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos) MakeFolders(path.substr(0, slash + 1));
    // libzip writes beside the file and renames.
    ZipError error;
    const Source target(zip_source_file_create(path.c_str(), 0, -1, error.Out()), &zip_source_free);
    if (!target) error.Throw();
    Archive::Write(mEntries, target.get());
}

}  // namespace vyr
