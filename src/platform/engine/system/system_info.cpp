/*
 * Gathers the facts about the machine from `uname`, the C library and the kernel's text files
 * under /proc and /sys. `Current` reads them once and keeps them, while the memory figures are
 * read anew on each call. Files that cannot be read end as empty text, which becomes "unknown" or
 * 0 further up, so one missing fact does not spoil the rest.
 */
#include "platform/engine/system/system_info.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <malloc.h>
#include <sys/utsname.h>

#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

constexpr int64_t kKilo = 1024;

std::string OrUnknown(std::string text) {
    return text.empty() ? "unknown" : std::move(text);
}

std::string ReadValue(const std::string& path) {
    return std::string(Trim(ReadFile(path).value_or("")));
}

/// The value in the first "key : value" line of one of the kernel's reports.
std::string ReadField(const std::string& path, std::string_view key) {
    // The line is cut at its first colon, so the value may hold more of them. The key must match
    // whole, and in a report that repeats its keys for each processor the first one answers.
    for (const std::string_view line : Split(ReadValue(path), '\n')) {
        const size_t colon = line.find(':');
        if (colon != line.npos && Trim(line.substr(0, colon)) == key) return std::string(Trim(line.substr(colon + 1)));
    }
    return {};
}

int64_t ReadSizeField(const std::string& path, std::string_view key) {
    // The kernel's kB are units of 1024 bytes, and the result is in bytes. A field that does not
    // parse counts as 0.
    return ParseInt64(ReplaceAll(ReadField(path, key), "kB", "")).value_or(0) * kKilo;
}

int ReadMaxKhz() {
    // Not every machine offers this file. The fallback is in MHz and may have a fraction, so
    // 2400.5 becomes 2400500.
    if (const auto khz = ParseInt(ReadValue("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) return *khz;
    return RoundToInt(ParseDouble(ReadField("/proc/cpuinfo", "cpu MHz")).value_or(0) * 1000);
}

SystemInfo ReadSystem() {
    // Zeroed first, so that the names are empty strings, not garbage, if `uname` fails.
    utsname system{};
    uname(&system);
    // The machine's own id is confidential, so only a digest of it leaves the process.
    const size_t digest =
        std::hash<std::string>()(Format("vyrgame {0} {1}", ReadValue("/etc/machine-id"), system.nodename));
    // The initialisers must keep the order of the declarations. Fields not named here, such as the
    // graphics memory, keep the defaults of the struct.
    return {
        .device_model = OrUnknown(ReadValue("/sys/class/dmi/id/product_name")),
        .device_name = OrUnknown(system.nodename),
        .manufacturer = OrUnknown(ReadValue("/sys/class/dmi/id/sys_vendor")),
        .device_id = Format("{0:x16}", digest),
        .operating_system = Format("{0} {1}", system.sysname, system.release),
        .processor_type = OrUnknown(ReadField("/proc/cpuinfo", "model name")),
        .processor_count = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1),
        .processor_max_khz = ReadMaxKhz(),
        .system_memory_mb = static_cast<int>(ReadSizeField("/proc/meminfo", "MemTotal") / (kKilo * kKilo)),
        .graphics_device_name = "unknown",
        .graphics_device_version = "unknown",
    };
}

}  // namespace

SystemInfo& SystemInfo::Current() {
    // Never deleted, so the reference stays valid even while static objects are destroyed at exit.
    static SystemInfo* const current = new SystemInfo(ReadSystem());
    return *current;
}

int64_t SystemInfo::AvailableMemory() {
    return ReadSizeField("/proc/meminfo", "MemAvailable");
}

int64_t SystemInfo::ResidentMemory() {
    return ReadSizeField("/proc/self/status", "VmRSS");
}

int64_t SystemInfo::HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // `uordblks` leaves out the blocks that were mapped on their own, so they are added.
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

int64_t SystemInfo::HeapFree() {
    return static_cast<int64_t>(mallinfo2().fordblks);
}

int64_t SystemInfo::HeapMapped() {
    return static_cast<int64_t>(mallinfo2().hblkhd);
}

}  // namespace vyr
