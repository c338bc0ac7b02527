#pragma once
// The parts the built-in dialog templates are made of: a window root (inactive, with its own
// clip panel and a widget of the dialog's size), a widget child at a local position and a grid.
#include <memory>
#include <string>

#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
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
};

}  // namespace cv
