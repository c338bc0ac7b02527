#pragma once
// The parts the built-in window templates are made of: a window root (inactive, with its own
// clip panel, so the window manager raises it as a whole, and a widget of the dialog's size or
// covering the overlay root it is shown under), a widget child at a local position, a pin that
// keeps an object to a point of the screen, a button over its picture, a captioned button and
// a grid.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"

namespace cv {

class TemplateParts {
public:
    static std::shared_ptr<GameObject> Root(const std::string& name, GameObject* parent, float width, float height) {
        auto root = GameObject::Create(name, parent);
        root->SetActive(false);
        root->AddComponent<ClipPanel>();
        root->AddComponent<Widget>()->SetSize(width, height);
        return root;
    }

    static std::shared_ptr<GameObject> CoveringRoot(const std::string& name, GameObject* parent) {
        auto root = GameObject::Create(name, parent);
        root->SetActive(false);
        root->AddComponent<ClipPanel>();
        auto area = root->AddComponent<Widget>();
        if (auto* overlay = area->Root()) area->SetAnchor(overlay);
        return root;
    }

    // Keeps the object's origin at `point` of `target` (a corner or side of the screen for a
    // window that covers it) moved by (x, y), through a widget of no size: what hangs below the
    // object follows that point as the screen changes.
    static std::shared_ptr<Widget> Pin(GameObject& object, Widget* target, Pivot point, float x = 0, float y = 0) {
        auto pin = object.AddComponent<Widget>();
        pin->SetSize(0, 0);
        pin->SetPointAnchor(target, point, x, y);
        return pin;
    }

    // A grid of cells of one size at a local position.
    static std::shared_ptr<cv::Grid> Grid(GameObject& parent, float x, float y, float cellWidth, float cellHeight,
                                          int32_t maxPerLine) {
        auto grid = GameObject::Create("Grid", &parent)->AddComponent<cv::Grid>();
        grid->GetTransform().SetLocalPosition(Vec3(x, y, 0));
        grid->CellWidth = cellWidth;
        grid->CellHeight = cellHeight;
        grid->MaxPerLine = maxPerLine;
        return grid;
    }

    template <class W>
    static std::shared_ptr<W> Child(GameObject& parent, const std::string& name, float x, float y, float width, float height) {
        auto child = GameObject::Create(name, &parent);
        auto widget = child->template AddComponent<W>();
        widget->SetSize(width, height);
        child->GetTransform().SetLocalPosition(Vec3(x, y, 0));
        return widget;
    }

    // A picture named `sprite` with a button of its size over it, both at `depth`.
    static std::shared_ptr<Button> SpriteButton(GameObject& parent, const std::string& name, float x, float y, float width,
                                                float height, const std::string& sprite, int32_t depth) {
        auto picture = Child<Sprite>(parent, name, x, y, width, height);
        picture->SetSpriteName(sprite);
        picture->SetDepth(depth);
        auto button = picture->GetGameObject()->AddComponent<Button>();
        button->SetSize(width, height);
        button->SetDepth(depth);
        return button;
    }

    // A button on its background with a localised caption, 48 high, at depth 2.
    static std::shared_ptr<Button> CaptionButton(GameObject& parent, const std::string& name, float x, float y, float width,
                                                 const std::string& key) {
        auto button = SpriteButton(parent, name, x, y, width, 48, "ButtonBackground", 2);
        Child<Label>(*button->GetGameObject(), "Caption", 0, 0, width - 16, 40)->GetGameObject()->AddComponent<LocalizeLabel>(key);
        return button;
    }
};

}  // namespace cv
