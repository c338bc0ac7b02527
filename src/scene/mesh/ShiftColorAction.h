#pragma once
// How a visual changes an element's colour relative to the one it has now (the hover view
// lightens it): the element's view hands its material's colour to the callback and takes
// what it returns.
#include <functional>

#include "engine/render/Material.h"
#include "engine/scene/EngineMath.h"

namespace cv {

using ShiftColorAction = std::function<Vec4(const Vec4& color)>;

// Sets the material's colour to what the shifter makes of it; nothing without a shifter.
inline void ShiftColor(Material& material, const ShiftColorAction& shifter) {
    if (shifter) material.SetColor(shifter(material.Color()));
}

}  // namespace cv
