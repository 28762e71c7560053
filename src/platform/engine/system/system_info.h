#pragma once

#include <cstdint>
#include <string>

namespace vyr {

/// Facts about the machine. What the system does not tell is "unknown" or 0.
struct SystemInfo {
    std::string device_model;
    std::string device_name;
    std::string manufacturer;
    /// Stable for this machine, and of no use to other programs.
    std::string device_id;
    std::string operating_system;
    std::string processor_type;
    /// Logical processors.
    int processor_count = 0;
    int processor_max_khz = 0;
    int system_memory_mb = 0;

    // The display fills these in when it opens.
    std::string graphics_device_name;
    std::string graphics_device_version;
    int graphics_memory_mb = 0;
    // OpenGL ES 3 guarantees both, so they are only cleared to stand for another device.
    bool supports_render_textures = true;
    bool supports_argb32_render_textures = true;

    /// Read from the system on first use. A test may change it to stand for another device.
    static SystemInfo& Current();

    // In bytes, as of now.
    static int64_t AvailableMemory();
    /// What this process has in main memory.
    static int64_t ResidentMemory();
    /// The blocks handed out, those that the heap mapped on their own included.
    static int64_t HeapInUse();
    /// What the heap has taken from the system and not handed out.
    static int64_t HeapFree();
    /// The blocks in use that the heap mapped on their own: the large ones.
    static int64_t HeapMapped();
};

}  // namespace vyr
