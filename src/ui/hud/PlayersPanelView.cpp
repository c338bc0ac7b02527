/*
 * Builds the row of slots from the seats it is given and finds the area that belongs to the local
 * player, to a free seat or to another player. Init fills _slots and _currentSlot, and the three
 * getters read only these, so they return an empty pointer until Init has run. Areas taken earlier
 * belong to slots that a later Init destroys, so a holder should ask again on SlotsChangedSignal.
 */
#include "ui/hud/PlayersPanelView.h"

#include "base/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "ui/hud/PlayerSlotView.h"

namespace cv {

void PlayersPanelView::Awake() {
    if (auto button = StatusButton.lock()) _status = button->OnClickSignal.AddListener([this] { StatusMenuSignal.Dispatch(); });
    BasePanelView::Awake();
}

void PlayersPanelView::Init(Model*, const std::vector<std::shared_ptr<Seat>>& seats,
                            const std::shared_ptr<Player>& currentPlayer, ILocalizer*) {
    for (const auto& slot : _slots)
        if (auto* object = slot->GetGameObject()) Scene::Current().Destroy(object);
    _slots.clear();
    _currentSlot.reset();
    auto grid = SlotsGrid.lock();
    // The old slots are already gone here, so a missing grid or sample leaves the panel empty.
    if (!grid || !SlotSample) return;
    for (const auto& seat : seats) {
        auto object = SlotSample(grid->GetGameObject());
        if (!object) continue;
        auto slot = object->GetComponent<PlayerSlotView>();
        // Named by its seat, so a script finds the slot of a seat.
        if (seat) object->SetName("PlayerSlot " + EnumName(seat->Color()));
        object->SetActive(true);
        if (!slot) continue;
        slot->SetSeat(seat);
        // Should two seats carry the current player's id, the later one wins.
        if (currentPlayer && seat && seat->PlayerId() == currentPlayer->Id()) _currentSlot = slot;
        _slots.push_back(slot);
    }
    grid->Reposition();
    SlotsChangedSignal.Dispatch();
}

std::weak_ptr<Widget> PlayersPanelView::GetCurrentPlayerWidget() const {
    auto slot = _currentSlot.lock();
    return slot ? slot->Area : std::weak_ptr<Widget>();
}

std::weak_ptr<Widget> PlayersPanelView::GetEmptyWidgetBySeat() const {
    for (const auto& slot : _slots)
        if (slot->Seat() && !slot->Seat()->PlayerId()) return slot->Area;
    return {};
}

std::weak_ptr<Widget> PlayersPanelView::GetPlayerWidgetBySeat() const {
    // With no local slot this is null and no slot is skipped, so the first taken seat is the
    // answer.
    const auto current = _currentSlot.lock();
    for (const auto& slot : _slots)
        if (slot != current && slot->Seat() && slot->Seat()->PlayerId()) return slot->Area;
    return {};
}

void PlayersPanelView::OnDestroy() {
    if (auto button = StatusButton.lock()) button->OnClickSignal.RemoveListener(_status);
    StatusMenuSignal.RemoveAllListeners();
    SlotsChangedSignal.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

}  // namespace cv
