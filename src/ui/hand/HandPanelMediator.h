#pragma once
// The hand panel's mediator: keeps the row equal to the hand of the local player's seat
// (another seat's change is ignored; leaving the seat empties the row; in hot-seat play a
// refresh empties the row until the player confirms the turn notice, which fills it with the
// hand as it was at the refresh and shows the panel), carries the table-to-hand drop into the
// seat's hand and the hand-to-table transfer out of it, relays the drag reports between the
// panel and the table scene, and turns the panel's requests into signals and sounds. The
// interface-visibility setting does not hide the hand.
//
// The keyboard is locked while the pointer is over a picture. The mediator counts the locks it
// took and gives each back on unhover, once the hovered picture has left the row (a hand
// update, a transfer) and at its removal, so hot keys never stay dead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "ui/framework/BasePanelMediator.h"
#include "ui/hand/HandPanelView.h"

namespace cv {

class ColorAdapter;
class IAudioManager;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class IResourceManager;
class IRoutineRunner;
class ISceneView;
class Model;
class SceneElement;

class HandPanelMediator final : public BasePanelMediator {
public:
    explicit HandPanelMediator(Injector& injector);

    HandPanelView* View = nullptr;
    std::shared_ptr<IResourceManager> ResourceManager;
    std::shared_ptr<cv::SeatHandUpdatedSignal> SeatHandUpdatedSignal;
    std::shared_ptr<cv::SeatUpdatedSignal> SeatUpdatedSignal;
    std::shared_ptr<cv::SeatsRefreshedSignal> SeatsRefreshedSignal;
    cv::Model* Model = nullptr;
    std::shared_ptr<IInputManager> InputManager;
    std::shared_ptr<SceneElementEnterUISignal> OnUIEnterSignal;
    std::shared_ptr<SceneElementDragOverUISignal> OnUIOverSignal;
    std::shared_ptr<SceneElementDragOutUISignal> OnUIOutSignal;
    std::shared_ptr<CurrnetMovingElementsSignal> OnCurrentMovingElementsSignal;
    std::shared_ptr<TransferElementToTableSignal> TransferSignal;
    std::shared_ptr<StartTransferElementToTableSignal> StartTransferSignal;
    std::shared_ptr<TriggerHandVisibilitySignal> TriggerHandVisibility;
    std::shared_ptr<SetHandVisibileSignal> SetHandVisibilitySignal;
    std::shared_ptr<cv::HandSelectAllSignal> HandSelectAllSignal;
    std::shared_ptr<cv::TutorialTriggerSignal> TutorialTriggerSignal;
    std::shared_ptr<cv::ShowContextMenuSignal> ShowContextMenuSignal;
    std::shared_ptr<cv::ShowHandHighlightTutorialSignal> ShowHandHighlightTutorialSignal;
    std::shared_ptr<cv::ShowHandHighlightSignal> ShowHandHighlightSignal;
    std::shared_ptr<cv::CounterValueChangedSignal> CounterValueChangedSignal;
    std::shared_ptr<IRoutineRunner> RoutineRunner;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<GameSceneLoadedSignal> OnLoadSignal;
    std::shared_ptr<ISceneView> SceneView;
    std::shared_ptr<cv::ColorAdapter> ColorAdapter;
    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ShowElementDetailSignal> ShowDetailedViewSignal;
    std::shared_ptr<cv::ShowHandElementActionsSignal> ShowHandElementActionsSignal;
    std::shared_ptr<cv::ShowHandSignal> ShowHandSignal;
    std::shared_ptr<cv::HideHandSignal> HideHandSignal;

    void SetView(HandPanelView& view) {
        View = &view;
        BaseView = &view;
    }
    void OnRegister() override;
    void OnRemove() override;
    BasePanelView* GetBaseView() override { return View; }
    // The hand follows its own signals, not the interface setting.
    void OnVisibilityChanged(bool) override {}
    void UpdateBounds() { OnScreenResize(Vec2(0, 0)); }

    void InitHand();
    void OnSeatHandUpdate(const std::shared_ptr<Seat>& seat);
    void OnSeatUpdate(const std::shared_ptr<Seat>& seat);
    void OnSeatsRefresh(cv::Model* model);
    void OnLoad();
    void OnElementDraggedToHand(const HandPanelView::ElementList& elements);
    void StartTransferToSurface(const std::vector<int32_t>& ids);
    void TransferToSurface(const std::vector<int32_t>& ids);
    void OnCurrentMovingElements(const std::vector<SceneElement*>& sceneElements);
    void OnElementSelect(const std::shared_ptr<HandElementView>& view, bool isSelected);
    void OnPreviewRequest(const std::shared_ptr<Element>& element);
    void OnZoomRequest(const std::shared_ptr<Element>& element);
    void OnFlipRequest(const std::shared_ptr<Element>& element);
    void OnContextMenuRequest();
    void OnFocusChanged(bool isFocused);
    void SetHandVisible(bool isVisible);
    void TriggerVisibility();
    void HandleHandSelectAll(bool select);
    void HandleHighlightChanged(bool isHighlighted);
    void HandleAppFocusChange(bool isFocus);
    void HandleHideHand();
    void HandleCounterValueChanged(const std::shared_ptr<Element>& counter);
    void OnAddElementPlaySounSignal(int32_t count, const HandPanelView::ElementList& elements);

    // The keyboard locks this mediator holds now.
    int32_t KeyboardLocks() const { return _keyboardLocks; }
    static constexpr float AddSoundDelay = 0.3f;

private:
    std::shared_ptr<Seat> CurrentSeat() const;
    // The current seat's hand elements among the ids, in hand order.
    HandPanelView::ElementList HandElements(const Seat& seat, const std::vector<int32_t>& ids) const;
    // Starts or ends the transfer of the current seat's elements among the ids to the table.
    void Transfer(const std::vector<int32_t>& ids, const char* noSeat, const char* line,
                  bool (Seat::*transfer)(const std::vector<std::shared_ptr<Element>>*));
    void ReleaseLostHoverLocks();
    void ReleaseKeyboardLocks();
    void PlayElementSound(const char* alias, const std::shared_ptr<Element>& element);

    // Adds the listener and remembers how to remove exactly it.
    template <class S, class F>
    void Listen(S* signal, F&& listener);

    std::shared_ptr<IInputDispatcher> _sceneEvents;
    std::vector<std::function<void()>> _unsubscribe;
    std::weak_ptr<HandElementView> _lockedFor;
    int32_t _keyboardLocks = 0;
    ListenerId _pendingShowHand = 0;
};

}  // namespace cv
