/*
 * Makes a button for each offered colour from the sample item, then sizes the background and lays
 * out the grid. The click listeners share one signal, which is handed back to the caller.
 */
#include "ui/dialogs/ColorSelectorView.h"

#include "engine/overlay/Button.h"
#include "engine/scene/GameObject.h"

namespace cv {

std::shared_ptr<Signal<Color>> ColorSelectorView::Initialize(const std::vector<Color>& colors) {
    auto picked = std::make_shared<Signal<Color>>();
    auto grid = Grid.lock();
    GameObject* cells = grid ? grid->GetGameObject() : nullptr;
    for (const Color& color : colors) {
        auto item = cells && SampleItem ? SampleItem(cells) : nullptr;
        auto button = item ? item->GetComponent<Button>() : nullptr;
        if (!button) continue;
        item->SetActive(true);
        const Vec4 shown(color.r, color.g, color.b, color.a);
        button->SetStateColors(shown, shown, shown);
        // The signal and the colour are captured by value: the loop's reference ends long before a
        // click.
        button->OnClickSignal.AddListener([this, picked, color] {
            ItemClickedSignal.Dispatch();
            CloseSignal.Dispatch();
            picked->Dispatch(color);
        });
    }
    // Rounds up to whole rows of three: 7 colours give 9 / 3 = 3 rows, none give 0.
    const int32_t rows = static_cast<int32_t>((colors.size() + 2) / 3);
    const int32_t cellHeight = grid ? static_cast<int32_t>(grid->CellHeight) : 0;
    if (auto background = Background.lock()) background->SetSize(background->Width(), static_cast<float>(rows * cellHeight + 132));
    if (grid) grid->Reposition();
    return picked;
}

}  // namespace cv
