#pragma once
// The mediator of a seat slot: the secondary mouse button going down on the slot asks for the
// player menu of the slot's seat, for the local player, at the pointer's last position; the
// primary button or a finger going down on a free seat's slot takes that seat (the phone's
// empty slot). On the request for the delegate buttons, while the local player makes the turn,
// the slots of the other seats show theirs (a second request hides them); pressing one asks
// for the turn to go to that seat (the turn-based panel gives it), and every slot's button goes.
// The slot shows its seat's text status: a player's own or a setup's text as typed (escaped), a
// system status by its localised text.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "platform/compose/Mediator.h"
#include "ui/hud/PlayerSlotView.h"

namespace cv {

class ILocalizer;
class Injector;
class MenuService;
class Model;

class PlayerSlotMediator final : public Mediator {
public:
    explicit PlayerSlotMediator(Injector& injector);

    std::shared_ptr<ShowContextMenuSignal> ShowContextMenu;
    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<ShowDelegateButtonsSignal> ShowDelegateButtons;
    std::shared_ptr<DelegateButtonPressedSignal> DelegateButtonPressed;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<TextStatusSetSignal> TextStatusSet;

    void SetView(PlayerSlotView& view) { _view = &view; }
    void OnRegister() override;
    void OnRemove() override;

    // The overlay's touch id of the secondary mouse button.
    static constexpr int32_t SecondaryButton = -2;
    // The primary mouse button's; fingers count from 0.
    static constexpr int32_t PrimaryButton = -1;

private:
    void OnPress(bool isDown, int32_t touchId);
    void OnShowDelegateButtons();
    void OnDelegated(SeatColor);
    bool IsLocalPlayerMakingTurn() const;

    PlayerSlotView* _view = nullptr;
    ListenerId _press = 0, _delegate = 0, _showDelegate = 0, _delegated = 0, _status = 0;
};

}  // namespace cv
