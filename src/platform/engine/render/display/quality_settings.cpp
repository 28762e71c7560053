/*
 * Holds the one quality level, which starts at the finest; asking for 7 stores 2.
 */
#include "platform/engine/render/display/quality_settings.h"

#include <algorithm>

namespace vyr {
namespace {

constexpr int kFinestLevel = 2;
int sLevel = kFinestLevel;

}  // namespace

int QualitySettings::Level() {
    return sLevel;
}

void QualitySettings::SetLevel(int level) {
    sLevel = std::clamp(level, 0, kFinestLevel);
}

}  // namespace vyr
