#pragma once
// Scales the fonts of a phone screen's canvas to the screen's width, once, when it starts:
// every canvas text of its object (and of all descendants, hidden ones too, with
// RecurseChildren) gets floor(scale x its size), the scale being the screen width over the
// base width, clamped. Sizes scale from their current values, so a second Resize compounds
// the first. The last resizer that started is the one Resize works on.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/runtime/Behaviour.h"

namespace cv {

class GameObject;

class FontResizer : public Behaviour {
public:
    float BaseResolutionX = 2048;
    float BaseResolutionY = 1536;
    float MinScale = 0.75f;
    float MaxScale = 1.2f;
    bool RecurseChildren = true;

    // Only the width counts.
    float Scale(int screenWidth) const { return std::clamp(screenWidth / BaseResolutionX, MinScale, MaxScale); }
    static int Resized(int fontSize, float scale) { return static_cast<int>(std::floor(scale * fontSize)); }

    // Once per resizer: it becomes the current one and resizes.
    void Init();
    // Resizes the texts of the current resizer's object; nothing without one.
    static void Resize();

protected:
    void Start() override { Init(); }

private:
    bool _initialized = false;
    static std::weak_ptr<FontResizer> _instance;
    static std::weak_ptr<GameObject> _go;
};

}  // namespace cv
