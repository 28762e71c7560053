/*
 * Builds the whole picture in memory, row by row, before the single write, so a height of 0 gives
 * an empty text.
 */
#include "world/map/mask_dump.h"

#include "platform/base/file.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

void DumpMask(const std::string& path, int width, int height, const std::function<char(int x, int y)>& character) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += character(x, y);
        text += '\n';
    }
    Guarded("a mask dump", [&] { ReplaceFile(path, text); });
}

}  // namespace vyr
