#include "ui/hud/PlayersPanelTemplates.h"

#include "app/GUIElements.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/hud/PlayerSlotView.h"
#include "ui/hud/PlayersPanelView.h"

namespace cv {
namespace {

template <class W>
constexpr auto Child = &TemplateParts::Child<W>;
using T = PlayersPanelTemplates;

std::shared_ptr<GameObject> Slot(GameObject* parent) {
    auto slot = GameObject::Create("PlayerSlot", parent);
    slot->SetActive(false);
    auto area = slot->AddComponent<Widget>();
    area->SetSize(T::SlotWidth, T::SlotHeight);
    // The slot takes its presses itself: without it they fall through to the table.
    area->SetHitTarget(true);
    auto trigger = slot->AddComponent<EventTrigger>();
    auto view = slot->AddComponent<PlayerSlotView>();
    view->Area = area;
    view->Trigger = trigger;
    view->NameLabel = Child<Label>(*slot, "Name", 0, 0, T::SlotWidth - 16, T::SlotHeight - 16);
    // The slot's picture under the name and the avatar at its left end, the name beside it.
    view->TakenSprite = "player_slot";
    view->FreeSprite = "player_slot_free";
    view->Background = TemplateParts::Underlay(*area, "Background", view->FreeSprite);
    const float avatar = T::SlotHeight - 20;
    auto face = Child<Sprite>(*slot, "Avatar", -T::SlotWidth / 2 + 10 + avatar / 2, 0, avatar, avatar);
    TemplateParts::Picture(*face, "player_avatar");
    view->Avatar = face;
    // The name in the slot's upper part, the text status in smaller letters under it.
    const float textHeight = (T::SlotHeight - 16) / 2;
    if (auto name = view->NameLabel.lock()) {
        name->GetTransform().SetLocalPosition(Vec3(avatar / 2 + 4, textHeight / 2, 0));
        name->SetSize(T::SlotWidth - avatar - 32, textHeight);
    }
    // Over the slot's right end while the player chooses whom to give the turn to.
    constexpr float delegateWidth = 112;
    view->DelegateButton =
        TemplateParts::CaptionButton(*slot, "DelegateButton", T::SlotWidth / 2 - delegateWidth / 2 - 6, 0, delegateWidth, "player_slot_delegate");
    view->ShowDelegateButton(false);
    auto status = Child<Label>(*slot, "Status", avatar / 2 + 4, -textHeight / 2, T::SlotWidth - avatar - 32, textHeight);
    status->SetFontSize(16);
    view->StatusLabel = status;
    return slot;
}

// The panel hangs at the screen's left edge, under the main menu's button in the top left
// corner, clear of the table's middle.
std::shared_ptr<GameObject> PlayersPanel(GameObject* parent) {
    const float width = T::SlotWidth + 16, height = 560, margin = 16, underMenu = 104;
    auto root = TemplateParts::Root("PlayersPanel", parent, width, height);
    auto area = root->GetComponent<Widget>();
    area->SetPivot(Pivot::TopLeft);
    if (auto* overlay = area->Root()) area->SetPointAnchor(overlay, Pivot::TopLeft, margin, -underMenu);
    auto view = root->AddComponent<PlayersPanelView>();
    // Local positions from the panel's top left corner, its pivot.
    const float x = width / 2;
    view->SlotsGrid = TemplateParts::Grid(*root, x, -48 - T::SlotHeight / 2, T::SlotWidth, T::SlotHeight, 1);
    view->SlotSample = Slot;
    view->StatusButton = TemplateParts::SpriteButton(*root, "StatusButton", x, -24, T::SlotWidth, 40, "status_button", 1);
    if (auto picture = view->StatusButton.lock()->GetGameObject()->GetComponent<Sprite>()) picture->SetType(Sprite::Type::Sliced);
    return root;
}

}  // namespace

void PlayersPanelTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::PlayersPanel), PlayersPanel);
}

void PlayersPanelTemplates::AddTo(ResourceStorage& storage) { DialogTemplates::AddMissing(storage, {GUIElements::PlayersPanel}); }

}  // namespace cv
