#pragma once
// The hover state of the table scene: the one scene element under the pointer, and the
// signals that tell when an element starts and stops being hovered.
#include "scene/SceneSignals.h"

namespace cv {

class SceneElement;

class IElementHover {
public:
    virtual ~IElementHover() = default;
    virtual ElementHoverSignal& ElementOnSetHover() = 0;
    virtual ElementHoverSignal& ElementOnResetHover() = 0;
    // The hovered element, once checked against what lies under the pointer; null for none.
    virtual SceneElement* CurrentHovered() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}  // namespace cv
