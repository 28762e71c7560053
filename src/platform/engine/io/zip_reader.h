#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

struct ZipEntry {
    /// As stored. It is outside input: see `StaysInside` before making a path of it.
    std::string name;
    /// What the archive claims. No read yields more, and one that yields less fails.
    uint64_t size = 0;
    uint64_t compressed_size = 0;
    /// False for folders, links and devices.
    bool is_file = true;
    size_t index = 0;
};

/// Reads a zip archive. Whatever fails throws `Error`. Threads may share a reader; their reads take turns.
class ZipReader {
public:
    /// The most that `Read` holds in memory unless told otherwise.
    static constexpr uint64_t kDefaultLimit = uint64_t{512} << 20;

    static ZipReader FromFile(const std::string& path);
    static ZipReader FromMemory(Bytes archive);
    static ZipReader FromMemory(std::shared_ptr<const Bytes> archive);
    ZipReader(ZipReader&& other) noexcept;
    ZipReader& operator=(ZipReader&& other) noexcept;
    ~ZipReader();

    /// In the archive's own order.
    const std::vector<ZipEntry>& Entries() const;
    /// By exact name; null when there is none.
    const ZipEntry* Find(const std::string& name) const;

    Bytes Read(const ZipEntry& entry, uint64_t limit = kDefaultLimit) const;
    /// Hands the entry to `sink` in pieces, through `buffer`. The checksum is verified after the last piece.
    /// What `sink` throws passes through; it must not use this reader.
    void Stream(const ZipEntry& entry, std::span<char> buffer, const std::function<void(std::string_view)>& sink) const;

private:
    struct State;
    explicit ZipReader(std::unique_ptr<State> state);

    std::unique_ptr<State> mState;
};

}  // namespace vyr
