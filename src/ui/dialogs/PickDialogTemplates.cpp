/*
 * Builds the number pad and the colour selector as object trees: a root with its view, a
 * background that takes hits, and a grid three cells wide. Register ties each builder to the path
 * of its window id, and AddTo names the same two ids for the store, so a new dialog has to be
 * added to both.
 */
#include "ui/dialogs/PickDialogTemplates.h"

#include <string>

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/ColorSelectorView.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/dialogs/NumPadView.h"

namespace cv {
namespace {

constexpr float Cell = 96;

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

std::shared_ptr<Sprite> Background(GameObject& root, float width, float height) {
    auto background = TemplateParts::Panel(root, "Background", 0, 0, width, height);
    background->SetHitTarget(true);
    return background;
}

std::shared_ptr<cv::Grid> CellGrid(GameObject& root, float x, float y) { return TemplateParts::Grid(root, x, y, Cell, Cell, 3); }

std::shared_ptr<GameObject> NumPad(GameObject* parent) {
    // Ten buttons, three to a row, need four rows: 336 by 516, of which 132 of the height is left
    // for the title and the margins.
    const float width = 3 * Cell + 48, height = 4 * Cell + 132;
    auto root = Root("NumPad", parent, width, height);
    auto view = root->AddComponent<NumPadView>();
    view->Background = Background(*root, width, height);
    view->Title = Child<Label>(*root, "Title", 0, height / 2 - 40, width - 32, 48);
    // The middle of the first cell: x = -96 centres three columns on 0, and y = 258 - 84 - 48 =
    // 126 keeps the top 84 units for the title.
    auto grid = CellGrid(*root, -Cell, height / 2 - 84 - Cell / 2);
    // The order counts, not the caption: the view numbers the buttons by position, so "0", the
    // tenth child, gives 10.
    for (const char* caption : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) {
        auto button = Child<Button>(*grid->GetGameObject(), std::string("Number") + caption, 0, 0, Cell - 8, Cell - 8);
        button->SetDepth(1);
        Child<Label>(*button->GetGameObject(), "Caption", 0, 0, Cell - 16, Cell - 16)->SetText(caption);
        TemplateParts::Skin(*button);
    }
    // The buttons were all made at 0, 0, so the layout has to run after the last one is added.
    grid->Reposition();
    view->Grid = grid;
    return root;
}

std::shared_ptr<GameObject> ColorButton(GameObject* parent) {
    auto item = GameObject::Create("ColorItem", parent);
    item->SetActive(false);
    auto sprite = item->AddComponent<Sprite>();
    TemplateParts::Picture(*sprite, "ColorSample");
    sprite->SetSize(Cell - 12, Cell - 12);
    auto button = item->AddComponent<Button>();
    button->SetSize(Cell - 12, Cell - 12);
    button->SetDepth(1);
    return item;
}

std::shared_ptr<GameObject> ColorSelector(GameObject* parent) {
    const float width = 3 * Cell + 48, height = 132;
    auto root = Root("ColorSelector", parent, width, height);
    auto view = root->AddComponent<ColorSelectorView>();
    view->Background = Background(*root, width, height);
    view->Grid = CellGrid(*root, -Cell, -Cell / 2);
    // The view gets the builder function itself, not a finished item.
    view->SampleItem = ColorButton;
    return root;
}

}  // namespace

void PickDialogTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::NumPad), NumPad);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::ColorSelector), ColorSelector);
}

void PickDialogTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::NumPad, GUIElements::ColorSelector});
}

}  // namespace cv
