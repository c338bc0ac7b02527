#pragma once
// The parts the built-in window templates are made of: a window root (inactive, with its own
// clip panel, so the window manager raises it as a whole, and a widget of the dialog's size or
// covering the overlay root it is shown under), a widget child at a local position, a pin that
// keeps an object to a point of the screen, a button over its picture, a captioned button and
// a grid; and their looks from the interface atlas: a sprite's picture, a panel's sliced
// background, the skins of buttons, toggles, input fields and sliders.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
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

    // The sprite shows the interface atlas's picture of that name.
    static Sprite& Picture(Sprite& sprite, const std::string& name, Sprite::Type type = Sprite::Type::Simple) {
        sprite.SetAtlasName(std::string(OverlayArt::InterfaceAtlas));
        sprite.SetSpriteName(name);
        sprite.SetType(type);
        return sprite;
    }

    // A sliced panel of the atlas at a local position (a window's or popup's background).
    static std::shared_ptr<Sprite> Panel(GameObject& parent, const std::string& name, float x, float y, float width,
                                         float height, const std::string& sprite = "DialogBackground") {
        auto panel = Child<Sprite>(parent, name, x, y, width, height);
        Picture(*panel, sprite, Sprite::Type::Sliced);
        return panel;
    }

    // A picture named `sprite` with a button of its size over it, both at `depth`; the picture
    // dims while pressed and lights while hovered.
    static std::shared_ptr<Button> SpriteButton(GameObject& parent, const std::string& name, float x, float y, float width,
                                                float height, const std::string& sprite, int32_t depth) {
        auto picture = Child<Sprite>(parent, name, x, y, width, height);
        Picture(*picture, sprite);
        picture->SetDepth(depth);
        auto button = picture->GetGameObject()->AddComponent<Button>();
        button->SetSize(width, height);
        button->SetDepth(depth);
        IconStates(*button);
        return button;
    }

    // The colours of an icon button's states: a little dimmed at rest, full when hovered,
    // darker while pressed.
    static void IconStates(Button& button) {
        button.SetStateColors(Vec4(0.92f, 0.92f, 0.92f, 1), Vec4(1, 1, 1, 1), Vec4(0.66f, 0.66f, 0.66f, 1));
    }

    // Dresses a button that has no picture: a sliced background of its size under its labels
    // and icons (first among its children, at the lowest depth they use), showing the look's
    // pictures of the states ("<look>", "<look>_hover", "<look>_pressed").
    static std::shared_ptr<Sprite> Skin(Button& button, const std::string& look = "ButtonBackground") {
        auto skin = Underlay(button, "Skin", look);
        button.SetStateTarget(skin);
        button.SetNormalSprite(look);
        button.SetStateSprites(look + "_hover", look + "_pressed", look == "ButtonBackground" ? look + "_disabled" : "");
        return skin;
    }

    // The box of a toggle under its check mark, and the check mark's picture.
    static void Box(Toggle& toggle) {
        Underlay(toggle, "Box", "toggle_box");
        if (auto mark = std::dynamic_pointer_cast<Sprite>(toggle.Checkmark.lock()); mark && mark->SpriteName().empty())
            Picture(*mark, "checkmark");
    }

    // The frame of an input field under its text.
    static void Field(InputField& field) { Underlay(field, "Frame", "input_field"); }

    // A slider's track on the bar and its knob over it.
    static void Slider(ScrollBar& bar, const std::string& track = "slider_track") {
        Underlay(bar, "Track", track);
        const bool vertical = bar.GetDirection() == ScrollBar::Direction::Vertical;
        const float thick = vertical ? bar.Width() : bar.Height();
        auto knob = Child<Sprite>(*bar.GetGameObject(), "Thumb", 0, 0, thick * 1.25f, thick * 1.25f);
        Picture(*knob, "slider_thumb");
        knob->SetDepth(bar.Depth() + 1);
        bar.SetThumb(knob);
    }

    // A sliced sprite covering `widget`, first of its children and no higher than the labels
    // and sprites below it, so they draw over it.
    static std::shared_ptr<Sprite> Underlay(Widget& widget, const std::string& name, const std::string& sprite) {
        // Below the widget itself where it draws (a label or a picture), else below what it holds.
        const bool draws = dynamic_cast<Label*>(&widget) || dynamic_cast<Sprite*>(&widget);
        int32_t depth = widget.Depth() - (draws ? 1 : 0);
        for (const auto& child : widget.GetGameObject()->GetComponentsInChildren<Widget>(true))
            if (child.get() != &widget && (dynamic_cast<Label*>(child.get()) || dynamic_cast<Sprite*>(child.get())))
                depth = std::min(depth, child->Depth());
        auto under = GameObject::Create(name, widget.GetGameObject());
        under->SetSiblingIndex(0);
        auto skin = under->AddComponent<Sprite>();
        Picture(*skin, sprite, Sprite::Type::Sliced);
        skin->SetDepth(depth);
        skin->SetAnchor(&widget);
        skin->UpdateAnchors();
        return skin;
    }

    // A button on its background with a localised caption, 48 high, at depth 2.
    static std::shared_ptr<Button> CaptionButton(GameObject& parent, const std::string& name, float x, float y, float width,
                                                 const std::string& key) {
        auto button = Child<Button>(parent, name, x, y, width, 48);
        button->SetDepth(2);
        Child<Label>(*button->GetGameObject(), "Caption", 0, 0, width - 16, 40)->GetGameObject()->AddComponent<LocalizeLabel>(key);
        Skin(*button);
        return button;
    }
};

}  // namespace cv
