#pragma once
// The players panel: one slot per seat of the table, in seat order, and the status control,
// whose press asks for the local player's text-status menu. The local player's slot is the
// anchor of that menu (its top-right corner) and of the desktop hand.
#include <memory>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/WindowTemplate.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class ILocalizer;
class Model;
class Player;
class PlayerSlotView;
class Seat;

class PlayersPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<cv::Grid> SlotsGrid;
    WindowTemplate::Builder SlotSample;
    std::weak_ptr<Button> StatusButton;
    // The status control was pressed.
    Signal<> StatusMenuSignal;

    // Makes the seats' slots anew; the current player's seat's slot becomes the local one.
    void Init(Model* model, const std::vector<std::shared_ptr<Seat>>& seats, const std::shared_ptr<Player>& currentPlayer,
              ILocalizer* localizer);
    const std::vector<std::shared_ptr<PlayerSlotView>>& Slots() const { return _slots; }
    // The local player's slot; none when the player has no seat.
    std::shared_ptr<PlayerSlotView> CurrentPlayerSlot() const { return _currentSlot.lock(); }
    // The area of the local player's slot, of the first slot of a free seat, and of the first
    // slot of another seated player; none when there is no such slot.
    std::weak_ptr<Widget> GetCurrentPlayerWidget() const;
    std::weak_ptr<Widget> GetEmptyWidgetBySeat() const;
    std::weak_ptr<Widget> GetPlayerWidgetBySeat() const;
    // After every Init: the slots, and so the widgets above, are new.
    Signal<> SlotsChangedSignal;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<PlayerSlotView>> _slots;
    std::weak_ptr<PlayerSlotView> _currentSlot;
    ListenerId _status = 0;
};

}  // namespace cv
