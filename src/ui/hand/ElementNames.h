#pragma once
// The name of an element in the popups' log lines: its scene object's name, empty for none.
#include <string>

#include "engine/scene/GameObject.h"
#include "scene/elements/SceneElement.h"

namespace cv {

class ElementNames {
public:
    static std::string Of(const SceneElement* element) {
        const GameObject* object = element ? element->GetGameObject() : nullptr;
        return object ? object->Name() : std::string();
    }
};

}  // namespace cv
