/*
 * Holds the one shared set of settings, built on first use.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace cv {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

}  // namespace cv
