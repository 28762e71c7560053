/*
 * Counts and weighs loaded objects by walking the engine's registry, and asks the host, the system
 * or the foundation hooks for heap and Lua figures. RefillMemoryTable calls the sizing methods,
 * turns their differing units into rows of `m_stat_queue` and adds up `m_total_stat_mem` on the
 * way. WriteMemoryTable prints those rows as shares of `m_current_mem`, which the same refill
 * took, so it needs a refill before it.
 */
#include "foundation/diagnostics/reports/memory_stats.h"

#include "foundation/foundation_hooks.h"
#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/base/own_heap.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/system_info.h"
#include "platform/host/engine3d_helper.h"
#include "platform/host/host_channel.h"

namespace vyr::StatManager {
namespace {

constexpr int kMegabyteBits = 20;

// Adds the registry's counts of the given kinds. An object that belongs to two of them would count
// twice, so the kinds must not derive from one another.
template <class... Kinds>
int32_t CountOf() {
    return static_cast<int32_t>((ObjectRegistry::Count<Kinds>() + ...));
}

// Adds the MemorySize of each object of the given kinds, which must not overlap either. The order
// of objects does not matter to a sum, so the unordered walk will do. The sum stays an exact
// integer until the end, because a float holds whole numbers exactly only up to 16,777,216.
template <class... Kinds>
float BytesOf() {
    size_t bytes = 0;
    for (const ClassInfo* kind : {&Kinds::StaticClass()...}) {
        for (const Object* object : ObjectRegistry::Unordered(*kind)) bytes += object->MemorySize();
    }
    return static_cast<float>(bytes);
}

struct GeometryCount {
    int64_t holders = 0;
    int64_t vertices = 0;
    int64_t triangles = 0;
};

// Starts a search at each scene object, not just at the roots, which is why a renderer repeats for
// its ancestors. One that sits two levels below its root, with a mesh of 100 vertices, adds 3
// holders and 300 vertices. A holder without a mesh still counts as a holder.
template <class Holder>
GeometryCount CountGeometry() {
    GeometryCount count;
    for (const SceneObject* object : ObjectRegistry::All<SceneObject>()) {
        for (const Holder* holder : object->GetComponentsInChildren<Holder>()) {
            ++count.holders;
            if (const Mesh* mesh = holder->SharedMesh()) {
                count.vertices += mesh->VertexCount();
                count.triangles += std::ssize(mesh->Indices()) / 3;
            }
        }
    }
    return count;
}

}  // namespace

// Counts

int32_t MemoryStats::StatTextureCnt() {
    return m_texture_cnt = CountOf<Texture>();
}

int32_t MemoryStats::StatMeshCnt() {
    return m_mesh_cnt = CountOf<Mesh>();
}

int32_t MemoryStats::StatMaterialCnt() {
    return m_materail_cnt = CountOf<Material>();
}

int32_t MemoryStats::StatSceneSceneObjects() {
    return m_scene_object_cnt = CountOf<SceneObject>();
}

int32_t MemoryStats::StatSceneObjects() {
    return m_scene_object = CountOf<SceneObject, Mesh, Material, Texture, AnimationPlayer, AudioClip, AnimationClip>();
}

int32_t MemoryStats::StatTotalObjects() {
    return m_total_object = CountOf<Object>();
}

int32_t MemoryStats::StatPSCnt() {
    // The field itself is the running sum, so it has to be cleared before each walk.
    m_ps_cnt = 0;
    for (const ParticleSystem* system : ObjectRegistry::All<ParticleSystem>()) m_ps_cnt += system->ParticleCount();
    return m_ps_cnt;
}

void MemoryStats::StatVerticesAndTriangles() {
    // Both kinds are summed in 64 bits and narrowed only when stored. Vertices and holders are
    // merged, while triangles stay apart for rigid and skinned meshes.
    const GeometryCount rigid = CountGeometry<MeshRenderer>();
    const GeometryCount skinned = CountGeometry<SkinnedMeshRenderer>();
    m_vertices = ToInt(rigid.vertices + skinned.vertices);
    m_meshTriangles = ToInt(rigid.triangles);
    m_skinnedMeshTriangles = ToInt(skinned.triangles);
    m_meshCount = ToInt(rigid.holders + skinned.holders);
}

int32_t MemoryStats::GetObjectsOfTypeAll(const ClassInfo* kind) {
    return kind ? static_cast<int32_t>(ObjectRegistry::Count(*kind)) : 0;
}

// Sizes

float MemoryStats::StatTextureMem() {
    // The two divisions make units of 1,024,000 bytes, so 4,096,000 bytes give 4.
    // RefillMemoryTable multiplies by the same factors to get bytes back.
    return m_texture_mem = BytesOf<Texture>() / 1000 / 1024;
}

float MemoryStats::StatMeshMem() {
    return m_mesh_mem = BytesOf<Mesh>() / 1000 / 1024;
}

float MemoryStats::StatMaterialMem() {
    return m_material_mem = BytesOf<Material>() / 1000 / 1024;
}

float MemoryStats::StatShaderMem() {
    return m_shader_mem = BytesOf<Shader>() / 1000 / 1024;
}

float MemoryStats::StatAnimationClipsMem() {
    return m_animationclips_mem = BytesOf<AnimationClip>() / 1000 / 1024;
}

float MemoryStats::StatManagedMem() {
    // The floor drops the part below one unit: 5,632,000 bytes are 5.5 units and give 5, so the
    // table's row reads 5,120,000.
    return m_managed_mem = std::floor(BytesOf<SceneObject, Component>() / 1'024'000);
}

float MemoryStats::StatTotalMem() {
    return m_total_stat_mem = static_cast<float>(HostChannel::Call<int64_t>("getNativeHeapAllocateSize")) / 1024 / 1000;
}

float MemoryStats::StatOwnHeapMem() {
    return static_cast<float>(OwnHeapInUse()) / 1024 / 1000;
}

float MemoryStats::StatHeapFreeMem() {
    return static_cast<float>(SystemInfo::HeapFree()) / 1024 / 1000;
}

float MemoryStats::StatHeapMappedMem() {
    return static_cast<float>(SystemInfo::HeapMapped()) / 1024 / 1000;
}

float MemoryStats::StatResidentMem() {
    return static_cast<float>(SystemInfo::ResidentMemory()) / 1024 / 1000;
}

float MemoryStats::StatFontMem() {
    return m_font_mem = BytesOf<Font>() / 1000 / 1000;
}

float MemoryStats::StatPSMem() {
    return m_ps_mem = BytesOf<ParticleSystem>() / 1000 / 1000;
}

float MemoryStats::StatManagedHeapReservedUnusedSize() {
    return m_managedheap_reservedunsed_mem = static_cast<float>(SystemInfo::HeapFree());
}

float MemoryStats::StatManagedHeapUsedSize() {
    return m_managedheap_used_mem = static_cast<float>(SystemInfo::HeapInUse());
}

int32_t MemoryStats::GetCurrentMem() {
    return ToInt(Engine3DHelper::getNativeHeapAllocateSize());
}

uint32_t MemoryStats::GetTotalReservedMemory() {
    // Adding before the shift keeps the fractions. With 1.5 MB in use and 1.5 MB free the result
    // is 3, where shifting each part first would give 2.
    return static_cast<uint32_t>((SystemInfo::HeapInUse() + SystemInfo::HeapFree()) >> kMegabyteBits);
}

uint32_t MemoryStats::GetTotalAllocatedMemory() {
    return static_cast<uint32_t>(SystemInfo::HeapInUse() >> kMegabyteBits);
}

float MemoryStats::GetSoundMem() {
    return BytesOf<AudioSource, AudioClip>() / 1024;
}

int32_t MemoryStats::GetLuaCount() {
    return FoundationHooks::Get().lua_kilobytes();
}

void MemoryStats::StatLuaMem() {
    // Kilobytes become thousands of bytes here, so that the table can treat the value as bytes.
    m_lua_mem = static_cast<float>(GetLuaCount()) * 1000;
}

void MemoryStats::StatLuaScriptMem() {
    m_lua_script_pack_mem = static_cast<float>(FoundationHooks::Get().script_package_count());
}

// Adds up the mip chain, halving both sides at each level. A 4 by 4 texture of 32 bits per pixel
// with three levels gives 64 + 16 + 4 = 84 bytes. A format that GetBitsPerPixel does not know has
// 0 bits, so the whole texture then comes to 0.
int64_t MemoryStats::CalculateTextureSizeBytes(Texture& texture) {
    const auto* plain = Cast<Texture2D>(&texture);
    if (!plain) return 0;
    int64_t bytes = 0;
    for (int level = 0; level < plain->MipCount(); ++level) {
        bytes += int64_t{plain->Width() >> level} * (plain->Height() >> level) * GetBitsPerPixel(plain->Format()) / 8;
    }
    return bytes;
}

int32_t MemoryStats::GetBitsPerPixel(TextureFormat format) {
    static constexpr struct {
        int format, bits;
    } kFormats[] = {
        {1, 8},    // Alpha8
        {2, 16},   // ARGB4444
        {3, 24},   // RGB24
        {4, 32},   // RGBA32
        {5, 32},   // ARGB32
        {7, 16},   // RGB565
        {10, 4},   // DXT1
        {12, 8},   // DXT5
        {13, 16},  // RGBA4444
        {14, 32},  // BGRA32
        {30, 2},   // PVRTC_RGB2
        {31, 2},   // PVRTC_RGBA2
        {32, 4},   // PVRTC_RGB4
        {33, 4},   // PVRTC_RGBA4
        {34, 4},   // ETC_RGB4
        {35, 4},   // ATC_RGB4
        {36, 8},   // ATC_RGBA8
    };
    for (const auto& known : kFormats) {
        if (known.format == static_cast<int>(format)) return known.bits;
    }
    return 0;
}

// The table

void MemoryStats::RefillMemoryTable() {
    // Stores one row and adds `accounted`, in thousands of bytes, to the total. A row added
    // without a third argument therefore stays out of the total.
    const auto add = [this](const char* key, float value, float accounted = 0) {
        m_stat_queue[key] = value;
        m_total_stat_mem += accounted;
    };
    // For sizes in units of 1,024,000 bytes. A value of 2 makes a row of 2,048,000 bytes and adds
    // 2,048 to the total.
    const auto add_kind = [&](const char* key, float units) { add(key, units * 1000 * 1024, units * 1024); };
    // For sizes already in bytes: 2,000,000 makes a row of the same number and adds 2,000 to the
    // total.
    const auto add_bytes = [&](const char* key, float bytes) { add(key, bytes, bytes / 1000); };

    // Sets `m_lua_script_pack_mem`, which the lua_script_pack row reads further down.
    StatLuaScriptMem();
    m_stat_queue.clear();
    // Megabytes become thousands of kilobytes, the scale that WriteMemoryTable divides by. The
    // product is formed in 64 bits so that it cannot overflow an int.
    m_current_mem = static_cast<float>(int64_t{GetCurrentMem()} * 1000);
    // The sum has to restart here, because `add` only ever increases it and the last refill's
    // total would otherwise be carried over.
    m_total_stat_mem = 0;

    // The rows of 0 belong to marks that start-up does not take. Readers of the log expect them.
    add("start_memory", 0);
    add("start_HeapReserved_mem", 0);
    add("start_Heapused_mem", 0);
    add("font", StatFontMem() * 1000 * 1024);
    add_kind("total_texture", StatTextureMem());
    add("bind_lua_mem ", 0);
    add("require_lua", 0);
    add_bytes("lua_script_pack", m_lua_script_pack_mem);
    // Has to run before the next row, which reads the field that it sets.
    StatLuaMem();
    add_bytes("lua", m_lua_mem);
    add_kind("mesh", StatMeshMem());
    add_kind("managed", StatManagedMem());
    add_kind("material", StatMaterialMem());
    add_kind("ParticleSystem", StatPSMem());
    add_kind("shader", StatShaderMem());
    add_kind("AnimationClip", StatAnimationClipsMem());
    add_bytes("HeapReseverdMem", StatManagedHeapReservedUnusedSize());
    add_bytes("HeapUsedMem", StatManagedHeapUsedSize());
    add("SoundMem", GetSoundMem());
}

void MemoryStats::WriteMemoryTable() const {
    // Expects an amount in thousands of bytes, the scale of `m_current_mem`. With 200 MB in use
    // that field is 200,000, so an amount of 5,000 prints as 2.50%.
    const auto write_row = [this](std::string_view key, auto amount) {
        YLog::PerformanceLog("{0,30} {1,20:F0}KB  {2,14:F2}% ", key, amount,
                             static_cast<float>(amount) * 100 / m_current_mem);
    };
    YLog::PerformanceLog("**********memory_monitor**************");
    YLog::PerformanceLog("{0,30} {1,20:F0}KB  ", "current_memory", m_current_mem);
    write_row("total_stat_mem", m_total_stat_mem);
    // Rows are held in bytes, unlike the total above, so they are divided by 1000 first. The
    // division is on integers and drops the remainder: 1,999 prints as 1.
    for (const auto& [key, value] : m_stat_queue) write_row(key, ToInt<int64_t>(value) / 1000);
}

}  // namespace vyr::StatManager
