#pragma once

#include <cstdint>
#include <string>

#include "platform/base/ordered_map.h"

namespace vyr {
class ClassInfo;
class Texture;
enum class TextureFormat;
}  // namespace vyr

namespace vyr::StatManager {

/// Counts and weighs what is loaded, inactive objects and templates included. Each `Stat...` call walks the engine's
/// registry afresh and leaves its result in the matching field. Main thread only.
class MemoryStats {
public:
    // Counts.
    int32_t StatTextureCnt();
    int32_t StatMeshCnt();
    int32_t StatMaterialCnt();
    int32_t StatSceneSceneObjects();
    /// Scene objects, meshes, materials, textures, animation players, audio clips and animation clips.
    int32_t StatSceneObjects();
    int32_t StatTotalObjects();
    /// The live particles.
    int32_t StatPSCnt();
    /// A renderer counts once for its own object and once for each ancestor.
    void StatVerticesAndTriangles();
    /// 0 for null.
    static int32_t GetObjectsOfTypeAll(const ClassInfo* kind);

    // In units of 1,024,000 bytes.
    float StatTextureMem();
    float StatMeshMem();
    float StatMaterialMem();
    float StatShaderMem();
    float StatAnimationClipsMem();
    /// The scene objects and components, in whole units.
    float StatManagedMem();
    /// The heap in use, as the host sees it.
    float StatTotalMem();
    /// What the program's own code holds on the heap, without the blocks of the graphics driver and the C libraries.
    static float StatOwnHeapMem();
    /// What the heap has taken from the system and not handed out.
    static float StatHeapFreeMem();
    /// The large blocks in use, which the heap mapped on their own.
    static float StatHeapMappedMem();
    /// What the process has in main memory.
    static float StatResidentMem();

    // In millions of bytes.
    float StatFontMem();
    float StatPSMem();

    // The heap, in bytes.
    float StatManagedHeapReservedUnusedSize();
    float StatManagedHeapUsedSize();

    // The heap, in whole megabytes.
    static int32_t GetCurrentMem();
    static uint32_t GetTotalReservedMemory();
    static uint32_t GetTotalAllocatedMemory();

    // In kilobytes.
    static float GetSoundMem();
    static int32_t GetLuaCount();

    void StatLuaMem();
    /// Takes the number of script packages for their size.
    void StatLuaScriptMem();
    // Neither step of start-up is measured.
    static float GetLuaBindMem() { return 0; }
    static float GetRequireLuaMem() { return 0; }

    /// An estimate from the format and the mip levels. 0 unless it is a `Texture2D`.
    static int64_t CalculateTextureSizeBytes(Texture& texture);
    /// Takes the numbers of the compressed formats too. 0 for an unknown one.
    static int32_t GetBitsPerPixel(TextureFormat format);

    /// The memory table. Most rows are in bytes.
    OrderedMap<std::string, float> m_stat_queue;
    // In thousands of bytes, as of the table's last refill.
    float m_current_mem = 0;
    float m_total_stat_mem = 0;

    float m_texture_mem = 0;
    float m_mesh_mem = 0;
    float m_material_mem = 0;
    float m_shader_mem = 0;
    float m_animationclips_mem = 0;
    float m_font_mem = 0;
    float m_ps_mem = 0;
    float m_managed_mem = 0;
    float m_lua_mem = 0;
    float m_lua_script_pack_mem = 0;
    float m_managedheap_reservedunsed_mem = 0;
    float m_managedheap_used_mem = 0;

    int32_t m_texture_cnt = 0;
    int32_t m_mesh_cnt = 0;
    int32_t m_materail_cnt = 0;
    int32_t m_scene_object_cnt = 0;
    int32_t m_scene_object = 0;
    int32_t m_total_object = 0;
    int32_t m_ps_cnt = 0;

    int32_t m_vertices = 0;
    int32_t m_meshTriangles = 0;
    int32_t m_skinnedMeshTriangles = 0;
    int32_t m_meshCount = 0;

protected:
    void RefillMemoryTable();
    void WriteMemoryTable() const;
};

}  // namespace vyr::StatManager
