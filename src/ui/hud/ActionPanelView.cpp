#include "ui/hud/ActionPanelView.h"

#include <algorithm>
#include <string>

#include "engine/content/Texture2D.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {

void ActionPanelView::BuildMenu(std::shared_ptr<ActionPanelElementMenu> menu) {
    ClearButtons();
    _menu = std::move(menu);
    if (!_menu) return;
    auto entries = _menu->Build();
    if (!entries) return;
    auto grid = Buttons.lock();
    GameObject* parent = grid ? grid->GetGameObject() : GetGameObject();
    for (const auto& entry : *entries) {
        const ButtonTemplate& make = entry->Info ? InfoButtonTemplate : ActionButtonTemplate;
        if (!make) continue;
        ButtonParts parts = make(parent);
        if (!parts.Button) continue;
        // Named by its icon, so a script (or a test) finds the button of an action.
        GameObject* button = parts.Button->GetGameObject();
        button->SetName(button->Name() + std::to_string(entry->Icon));
        button->SetActive(true);
        entry->AttachButton(parts.Button);
        if (auto label = parts.Label.lock()) {
            label->SetText(entry->Value);
            label->GetGameObject()->SetActive(!entry->Value.empty());
        }
        if (auto icon = parts.Icon.lock()) {
            const bool known = entry->Icon >= 0 && static_cast<size_t>(entry->Icon) < Icons.size();
            if (known) icon->SetMainTexture(Icons[static_cast<size_t>(entry->Icon)]);
            icon->GetGameObject()->SetActive(known);
        }
        _buttons.push_back(parts);
    }
    _entries = std::move(*entries);
    LayOut();
}

void ActionPanelView::LayOut() {
    auto grid = Buttons.lock();
    if (!grid || grid->CellWidth <= 0) return;
    auto* root = GetGameObject() ? GetGameObject()->GetComponentInParent<OverlayRoot>(true).get() : nullptr;
    // From the screen itself: the root may take the new size only later in the frame.
    const float room = root && Screen::Width() > 0 ? Screen::Width() / root->PixelScale() - 2 * SideMargin : 0;
    grid->CenterLines = true;
    grid->MaxPerLine = room > 0 ? std::max(1, static_cast<int32_t>(room / grid->CellWidth)) : 0;
    grid->Reposition();
    // The last row stays on the origin; the rows before it stand above.
    Vec3 at = grid->GetTransform().LocalPosition();
    at.y = static_cast<float>(std::max(0, grid->Lines() - 1)) * grid->CellHeight;
    grid->GetTransform().SetLocalPosition(at);
}

void ActionPanelView::HideMenu() {
    ClearButtons();
    _menu.reset();
}

void ActionPanelView::HandleButtonClick() {
    if (_menu) BuildMenu(_menu);
}

void ActionPanelView::ClearButtons() {
    for (const auto& entry : _entries) entry->Dispose();
    _entries.clear();
    for (const auto& parts : _buttons) {
        if (!parts.Button || parts.Button->IsDestroyed()) continue;
        // The press that rebuilds may still be running on the button: it goes at the frame's end.
        parts.Button->GetGameObject()->SetActive(false);
        Scene::Current().Destroy(parts.Button->GetGameObject());
    }
    _buttons.clear();
}

void ActionPanelView::Awake() {
    BasePanelView::Awake();
    _resized = OverlayRoot::ScreenResized().AddListener([this] { LayOut(); });
}

void ActionPanelView::OnDestroy() {
    OverlayRoot::ScreenResized().RemoveListener(_resized);
    for (const auto& entry : _entries) entry->Dispose();
    _entries.clear();
    _buttons.clear();
    BasePanelView::OnDestroy();
}

}  // namespace cv
