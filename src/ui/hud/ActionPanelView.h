#pragma once
// The phone's action panel: one button per entry of its builder, in the builder's order, in
// one row, each button named after its template and its icon ("ActionButton19"). An entry's icon comes from the panel's icon table (none for an index outside it)
// and its label shows the entry's value (hidden when empty); information tiles use their own
// template. A press on a plain button builds the panel again from the same builder
// ("HandleButtonClick"), so labels always show current counts. The row is centred on the
// panel's origin and breaks into more rows, stacked upwards, where the screen is too narrow
// for it between its side margins, laid out again when the screen changes its size. Main
// thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/UITexture.h"
#include "ui/framework/BasePanelView.h"
#include "ui/menus/ActionPanelElementMenu.h"
#include "ui/menus/IButtonClickReceiver.h"

namespace cv {

class Texture2D;

class ActionPanelView : public BasePanelView, public IButtonClickReceiver {
public:
    // What a button template makes: the button and its label and icon.
    struct ButtonParts {
        std::shared_ptr<cv::Button> Button;
        std::weak_ptr<cv::Label> Label;
        std::weak_ptr<UITexture> Icon;
    };
    using ButtonTemplate = std::function<ButtonParts(GameObject* parent)>;

    // Set in the template.
    ButtonTemplate ActionButtonTemplate;
    ButtonTemplate InfoButtonTemplate;
    std::weak_ptr<cv::Grid> Buttons;
    std::vector<std::shared_ptr<Texture2D>> Icons;
    // Kept clear at each side of the screen (virtual pixels): the corners' buttons stand there.
    float SideMargin = 0;

    // Shows the builder's entries in place of the current ones; nothing for a builder that
    // gives none.
    void BuildMenu(std::shared_ptr<ActionPanelElementMenu> menu);
    // Removes the buttons and forgets the builder.
    void HideMenu();
    void HandleButtonClick() override;
    void UpdateLayout(const Vec2& newResolution) override { LayOut(); }

    const ActionPanelElementMenu::Entries& Entries() const { return _entries; }
    const std::vector<ButtonParts>& ShownButtons() const { return _buttons; }
    const std::shared_ptr<ActionPanelElementMenu>& Menu() const { return _menu; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearButtons();
    void LayOut();

    std::shared_ptr<ActionPanelElementMenu> _menu;
    ActionPanelElementMenu::Entries _entries;
    std::vector<ButtonParts> _buttons;
    ListenerId _resized = 0;
};

}  // namespace cv
