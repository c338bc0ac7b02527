/*
 * Keeps one process-wide level that starts at the highest, 2, and changes only to values in range.
 */
#include "engine/render/QualitySettings.h"

namespace cv {

namespace {
int32_t level = QualitySettings::LevelCount - 1;
}

int32_t QualitySettings::GetQualityLevel() { return level; }

bool QualitySettings::SetQualityLevel(int32_t value) {
    if (value < 0 || value >= LevelCount) return false;
    level = value;
    return true;
}

}  // namespace cv
