#pragma once
// The piece of a menu item with an icon.
#include <memory>

#include "engine/overlay/UITexture.h"
#include "ui/menus/VisualElement.h"

namespace cv {

class Texture2D;

class GraphicalElement final : public VisualElement {
public:
    GraphicalElement() = default;

    // Set in the template.
    std::weak_ptr<UITexture> Icon;

    void SetIcon(std::shared_ptr<Texture2D> texture) {
        if (auto icon = Icon.lock()) icon->SetMainTexture(std::move(texture));
    }
};

}  // namespace cv
