/*
 * Provides the host methods for the machine's identity, its memory and storage, and the kind of
 * network. Facts come from `SystemInfo`, from the kernel's device folders under /sys/class, and
 * from the settings. `AddDeviceMethods` registers them all, and the values are looked up when a
 * method is called, not when it is added.
 */
#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/base/settings.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/system_info.h"
#include "platform/host/desktop/host_methods.h"

namespace vyr {
namespace {

constexpr int kFullBattery = 100;
// Stands for "no address" in the reply, and also gives the length that a usable address must have.
constexpr std::string_view kNoMacAddress = "00:00:00:00:00:00";

/// One attribute of each device of a kind that has it, in the order of the devices' names.
std::vector<std::string> DeviceAttributes(const std::string& kind, const std::string& attribute) {
    std::error_code ignored;
    std::vector<std::string> devices;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so a machine without such devices yields an empty list.
    for (const auto& device : std::filesystem::directory_iterator("/sys/class/" + kind, ignored)) {
        devices.push_back(device.path());
    }
    // A directory has no fixed order. Sorting keeps the callers, which take the first match, on
    // the same device from run to run.
    std::ranges::sort(devices);
    std::vector<std::string> values;
    for (const std::string& device : devices) {
        // A device without the attribute is skipped, so the result can be shorter than the list of
        // devices and its indexes do not match. A mains adapter, which has no capacity, drops out
        // this way.
        if (const auto value = ReadFile(device + "/" + attribute)) values.emplace_back(Trim(*value));
    }
    return values;
}

/// In percent. A machine without a battery counts as full.
int BatteryLevel() {
    const std::vector<std::string> levels = DeviceAttributes("power_supply", "capacity");
    // With several batteries the first by name counts. Text that is no number also gives 100.
    return levels.empty() ? kFullBattery : ParseInt(levels.front()).value_or(kFullBattery);
}

std::string MacAddress() {
    for (const std::string& address : DeviceAttributes("net", "address")) {
        // The loopback device has an address of zeros and is passed over, as are devices whose
        // address has another length.
        if (address.size() == kNoMacAddress.size() && address != kNoMacAddress) return address;
    }
    return std::string(kNoMacAddress);
}

HostValue ReadPackagedFile(const HostCall& call) {
    // The caller chooses the path, so one that would leave the packaged folder gets the same empty
    // value as a missing file.
    if (!StaysInside(call.Text(0))) return {};
    std::optional<Bytes> content = ReadFile(Application::PackagedFolder() + "/" + call.Text(0));
    return content ? HostValue(std::move(*content)) : HostValue();
}

int64_t FreeSpace() {
    // `available` is what an ordinary process may still use, which can be less than all that is
    // free. This overload throws if the folder cannot be examined.
    return static_cast<int64_t>(std::filesystem::space(Application::WritableFolder()).available);
}

void AddIdentity(HostMethods& methods) {
    methods.Add("getNumberOfCPUCores", [] { return SystemInfo::Current().processor_count; });
    methods.Add("getCPUMaxFreqKHz", [] { return SystemInfo::Current().processor_max_khz; });
    methods.Add("getManufacturer", [] { return SystemInfo::Current().manufacturer; });
    methods.Add("getDeviceModel", [] { return SystemInfo::Current().device_model; });
    methods.Add("getSdkVersion", [] { return std::string("0"); });
    methods.Add("getAndroidVersion", [] { return SystemInfo::Current().operating_system; });
    // Both names answer with the digest that identifies the machine, not with the name of a
    // system.
    methods.Add("getOsType", [] { return SystemInfo::Current().device_id; });
    methods.Add("getSingleOsType", [] { return SystemInfo::Current().device_id; });
    methods.Add("getPkgName", [] { return Settings::Current().host.application_id; });
    methods.Add("getMacAddress", MacAddress);
    methods.Add("GetBatteryLevel", BatteryLevel);
}

void AddMemoryAndStorage(HostMethods& methods) {
    methods.Add("getNativeHeapAllocateSize", SystemInfo::HeapInUse);
    methods.Add("getNativeHeapFreeSize", SystemInfo::HeapFree);
    // The sum of two separate readings, so it can be slightly off while other threads allocate.
    methods.Add("getNativeHeapSize", [] { return SystemInfo::HeapInUse() + SystemInfo::HeapFree(); });
    methods.Add("getVailMemory", SystemInfo::AvailableMemory);

    // The writable folder plays the part of the card, for its path, its free space and the test
    // for write access alike.
    methods.Add("getSdcardRootPath", [] { return Application::WritableFolder(); });
    methods.Add("getSDCardAvailaleSize", FreeSpace);
    methods.Add("checkSDCardUsable", [] { return access(Application::WritableFolder().c_str(), W_OK) == 0; });
    methods.Add("readBytesFromAssets", ReadPackagedFile);
    // Unlike the packaged files above, the path is taken as given and not placed under a folder.
    methods.Add("IsFileExist", [](const HostCall& call) { return FileExists(call.Text(0)); });
}

}  // namespace

void AddDeviceMethods(HostMethods& methods) {
    AddIdentity(methods);
    AddMemoryAndStorage(methods);

    const auto network_is = [](NetworkKind kind) {
        // The inner lambda outlives this function, so it holds its own copy of `kind`. It reads
        // the settings at each call, so a change there shows at once.
        return [kind] { return Settings::Current().host.network == kind; };
    };
    methods.Add("isWifiConnected", network_is(NetworkKind::Wifi));
    methods.Add("is2GConnected", network_is(NetworkKind::Mobile2G));
    methods.Add("is3GConnected", network_is(NetworkKind::Mobile3G));
    methods.Add("is4GConnected", network_is(NetworkKind::Mobile4G));
}

}  // namespace vyr
