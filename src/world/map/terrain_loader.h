#pragma once

#include "foundation/common/singleton.h"
#include "world/map/scene_config.h"

namespace vyr {

class VReadStream;
struct SceneBase;

/// Reads a scene's map file, of which only the zone mask is kept.
class TerrainLoader : public Singleton<TerrainLoader> {
public:
    /// The map units in a cell.
    static constexpr int gird_size = 16;

    TerrainLoader() = default;

    /// A file that cannot be read leaves no mask, and both sizes 0. Cells that the file lacks are free.
    void loadMapFile(std::string_view info_array);

    // For developers: each draws the cells with, or without, one bit into a text file in the working folder.
    void printOutPath(int width, int height) const;
    void printShaderPath(int width, int height) const;
    void printSafePath(int width, int height) const;
    void printObstructionPath(int width, int height) const;

    std::shared_ptr<ZoneMask> m_v;
    int mask_width = 0;
    int mask_height = 0;

private:
    void AnalyseFileToMgr(std::string_view file);
    static SceneBase AnalyseMapInfo(VReadStream& body);
    void AnalyseZoneData(VReadStream& body, const SceneBase& scene);
    void Print(int width, int height, uint8_t bit, bool marked_when_set) const;
};

}  // namespace vyr
