/*
 * Opens a zip archive through libzip, lists its entries once, and then reads them on demand. Both
 * ways of opening build a libzip source and give it to State::Open, which fills the entry list and
 * the index by name. Read and Stream take the lock, open an EntryStream, and demand exactly as
 * many bytes as the entry claims. The list and the index do not change after opening, so looking
 * things up takes no lock.
 */
#include "platform/engine/io/zip_reader.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <sys/stat.h>

#include "platform/engine/io/zip_error.h"

namespace vyr {
namespace {

/// Deflate cannot do better, so a larger claim is a lie that must not be allocated for.
constexpr uint64_t kBestCompressionRatio = 1032;

// Unix archivers keep the file mode in the upper 16 bits of the attributes: mode 0100644 is a
// regular file, while a link has another type. Where the mode is absent or comes from another
// system, the entry counts as a file unless its name ends in a slash.
bool IsRegularFile(zip_t* archive, size_t index, std::string_view name) {
    if (name.ends_with('/')) return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
    const auto type = (attributes >> 16) & S_IFMT;
    return system != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG;
}

/// Reads exactly the bytes that an entry claims to have.
class EntryStream {
public:
    EntryStream(zip_t* archive, const ZipEntry& entry)
        : mEntry(entry), mFile(zip_fopen_index(archive, entry.index, 0), &zip_fclose) {
        if (!mFile) Fail(zip_strerror(archive));
    }

    void Fill(char* out, uint64_t count) {
        // One call may give fewer bytes than asked for, so this goes on until the count is met;
        // zero means that the data has ended early.
        while (count > 0) {
            const uint64_t got = ReadSome(out, count);
            if (got == 0) Fail("shorter than it claims");
            out += got;
            count -= got;
        }
    }

    /// Reaching the end is what makes libzip compare the checksum.
    void ExpectEnd() {
        char extra = 0;
        if (ReadSome(&extra, 1) != 0) Fail("longer than it claims");
    }

private:
    uint64_t ReadSome(char* out, uint64_t count) {
        const zip_int64_t got = zip_fread(mFile.get(), out, count);
        // Must come before the cast, which would turn -1 into a huge count.
        if (got < 0) Fail(zip_file_strerror(mFile.get()));
        return static_cast<uint64_t>(got);
    }
    [[noreturn]] void Fail(std::string_view why) const { throw Error("zip entry '{0}': {1}", mEntry.name, why); }

    // Not a copy: the entry has to outlive the stream.
    const ZipEntry& mEntry;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> mFile;
};

}  // namespace

struct ZipReader::State {
    /// Takes over `source`, which is null when `error` says why.
    void Open(zip_source_t* source, ZipError& error) {
        if (!source) error.Throw();
        zip_stat_t whole;
        zip_stat_init(&whole);
        // Asked before opening, because the archive takes over the source. If the size cannot be
        // told it stays 0, and opening fails below.
        if (zip_source_stat(source, &whole) == 0) size = whole.size;
        archive.reset(zip_open_from_source(source, ZIP_RDONLY, error.Out()));
        if (!archive) {
            // After a failed open the source still belongs to the caller, so it is freed here.
            zip_source_free(source);
            error.Throw();
        }
        // libzip takes no bytes at all for an archive without entries.
        if (size == 0) throw Error("Not a zip archive");
        ListEntries();
    }

    void ListEntries() {
        const auto count = static_cast<size_t>(zip_get_num_entries(archive.get(), 0));
        // The index holds views of the names and pointers to the entries. Without this, growing
        // the list would move them and leave the index dangling.
        entries.reserve(count);
        for (size_t index = 0; index < count; ++index) {
            zip_stat_t stat;
            if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &stat) != 0)
                throw Error(zip_strerror(archive.get()));
            entries.push_back(
                {stat.name, stat.size, stat.comp_size, IsRegularFile(archive.get(), index, stat.name), index});
            // When a name occurs twice the first entry stays in the index, so Find returns that
            // one, while Entries shows both.
            by_name.emplace(entries.back().name, &entries.back());
        }
    }

    // The archive reads from these bytes without owning them. Declared before it, they are
    // destroyed after it.
    std::shared_ptr<const Bytes> memory;
    uint64_t size = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive{nullptr, &zip_discard};
    std::vector<ZipEntry> entries;
    std::unordered_map<std::string_view, const ZipEntry*> by_name;
    // Guards the archive handle, which libzip does not let two threads use at once.
    std::mutex mutex;
};

ZipReader ZipReader::FromFile(const std::string& path) {
    auto state = std::make_unique<State>();
    ZipError error;
    state->Open(zip_source_file_create(path.c_str(), 0, -1, error.Out()), error);
    return ZipReader(std::move(state));
}

ZipReader ZipReader::FromMemory(Bytes archive) {
    return FromMemory(std::make_shared<const Bytes>(std::move(archive)));
}

ZipReader ZipReader::FromMemory(std::shared_ptr<const Bytes> archive) {
    auto state = std::make_unique<State>();
    state->memory = std::move(archive);
    ZipError error;
    // The source points into the shared bytes, so they are stored in the state first. The 0 tells
    // libzip not to free them.
    state->Open(zip_source_buffer_create(state->memory->data(), state->memory->size(), 0, error.Out()), error);
    return ZipReader(std::move(state));
}

// These are defined here because the header knows State by name alone. Moving a reader moves just
// the pointer, so entries obtained earlier stay valid.
ZipReader::ZipReader(std::unique_ptr<State> state) : mState(std::move(state)) {}
ZipReader::ZipReader(ZipReader&& other) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&& other) noexcept = default;
ZipReader::~ZipReader() = default;

const std::vector<ZipEntry>& ZipReader::Entries() const {
    return mState->entries;
}

const ZipEntry* ZipReader::Find(const std::string& name) const {
    const auto found = mState->by_name.find(name);
    return found == mState->by_name.end() ? nullptr : found->second;
}

Bytes ZipReader::Read(const ZipEntry& entry, uint64_t limit) const {
    // An entry that claims 1000000 bytes from 100 compressed ones is refused, since 1000000 / 1032
    // is 968. The compressed size is a claim too, so the size of the whole archive caps it.
    // Dividing avoids the overflow that multiplying could bring.
    if (entry.size > limit || entry.size / kBestCompressionRatio > std::min(entry.compressed_size, mState->size)) {
        throw Error("zip entry '{0}': too large ({1} bytes)", entry.name, entry.size);
    }
    // Taken before the stream is made, so the stream is closed again before the lock is released.
    const std::lock_guard lock(mState->mutex);
    EntryStream stream(mState->archive.get(), entry);
    Bytes content(entry.size, '\0');
    stream.Fill(content.data(), content.size());
    stream.ExpectEnd();
    return content;
}

void ZipReader::Stream(const ZipEntry& entry, std::span<char> buffer,
                       const std::function<void(std::string_view)>& sink) const {
    // An empty buffer would make the loop below run forever, as no piece would reduce what is
    // left.
    if (buffer.empty()) throw Error("zip entry '{0}': no buffer to read into", entry.name);
    const std::lock_guard lock(mState->mutex);
    EntryStream stream(mState->archive.get(), entry);
    for (uint64_t left = entry.size; left > 0;) {
        const uint64_t count = std::min<uint64_t>(left, buffer.size());
        stream.Fill(buffer.data(), count);
        // With a buffer of 4, an entry of 10 bytes arrives as 4, 4 and 2. The next piece
        // overwrites the buffer, so the sink must copy what it keeps. The lock is held during the
        // call.
        sink({buffer.data(), count});
        left -= count;
    }
    stream.ExpectEnd();
}

}  // namespace vyr
