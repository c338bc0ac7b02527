/*
 * Feeds the hand panel from the model and turns the panel's events into seat changes, sounds,
 * menus and keyboard locks. Seat and game signals end in an update of the view with the current
 * player's elements; drops on the panel go to Seat::AddElements, and ids dragged back to the table
 * go to the seat's transfer methods. The keyboard is locked while the row has focus and the locks
 * are counted here, so updates that may drop a hovered picture are followed by
 * ReleaseLostHoverLocks. OnRegister collects the subscriptions and OnRemove undoes them.
 */
#include "ui/hand/HandPanelMediator.h"

#include <algorithm>

#include "app/ContextMenuData.h"
#include "app/signals/SignalOf.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/color/ColorAdapter.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/resources/IResourceManager.h"
#include "engine/overlay/UICamera.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/elements/Counter.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "platform/compose/Injector.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"
#include "service/records/BehaviourInfo.h"
#include "ui/hand/HandElementView.h"
#include "ui/menus/HandContextMenuInfo.h"

namespace cv {
namespace {

// The modes in which AllowPutToHand can refuse a dragged element; in other modes
// OnCurrentMovingElements passes the group straight to the view.
bool IsGameMode(ModelMode mode) { return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame; }

// ", 12, 13": each id preceded by a comma and a blank.
std::string IdList(const std::vector<int32_t>& ids) {
    std::string list;
    for (int32_t id : ids) list += ", " + std::to_string(id);
    return list;
}

// The parameters are taken by value because the routine outlives the call that starts it: its
// frame holds its own share of the audio manager across the waits. The delay also follows the last
// sound.
Routine PlayAddSound(std::shared_ptr<IAudioManager> audio, int32_t loopSize, float delay) {
    for (int32_t i = 0; i < loopSize; ++i) {
        if (audio) audio->PlaySystemSound(SystemSounds::item_take_to_hand);
        co_yield Wait::Seconds(delay);
    }
}

}  // namespace

HandPanelMediator::HandPanelMediator(Injector& injector)
    : BasePanelMediator(injector),
      ResourceManager(injector.TryGet<IResourceManager>()),
      SeatHandUpdatedSignal(SignalOf<cv::SeatHandUpdatedSignal>(injector)),
      SeatUpdatedSignal(SignalOf<cv::SeatUpdatedSignal>(injector)),
      SeatsRefreshedSignal(SignalOf<cv::SeatsRefreshedSignal>(injector)),
      Model(&Model::Instance()),
      InputManager(injector.TryGet<IInputManager>()),
      OnUIEnterSignal(SignalOf<SceneElementEnterUISignal>(injector)),
      OnUIOverSignal(SignalOf<SceneElementDragOverUISignal>(injector)),
      OnUIOutSignal(SignalOf<SceneElementDragOutUISignal>(injector)),
      OnCurrentMovingElementsSignal(SignalOf<CurrnetMovingElementsSignal>(injector)),
      TransferSignal(SignalOf<TransferElementToTableSignal>(injector)),
      StartTransferSignal(SignalOf<StartTransferElementToTableSignal>(injector)),
      TriggerHandVisibility(SignalOf<TriggerHandVisibilitySignal>(injector)),
      SetHandVisibilitySignal(SignalOf<SetHandVisibileSignal>(injector)),
      HandSelectAllSignal(SignalOf<cv::HandSelectAllSignal>(injector)),
      TutorialTriggerSignal(SignalOf<cv::TutorialTriggerSignal>(injector)),
      ShowContextMenuSignal(SignalOf<cv::ShowContextMenuSignal>(injector)),
      ShowHandHighlightTutorialSignal(SignalOf<cv::ShowHandHighlightTutorialSignal>(injector)),
      ShowHandHighlightSignal(SignalOf<cv::ShowHandHighlightSignal>(injector)),
      CounterValueChangedSignal(SignalOf<cv::CounterValueChangedSignal>(injector)),
      RoutineRunner(injector.TryGet<IRoutineRunner>()),
      AudioManager(injector.TryGet<IAudioManager>()),
      OnLoadSignal(SignalOf<GameSceneLoadedSignal>(injector)),
      SceneView(injector.TryGet<ISceneView>()),
      ColorAdapter(injector.TryGet<cv::ColorAdapter>(ColorAdapters::Default)),
      GameScene(injector.TryGet<IGameScene>()),
      ShowDetailedViewSignal(SignalOf<ShowElementDetailSignal>(injector)),
      ShowHandElementActionsSignal(SignalOf<cv::ShowHandElementActionsSignal>(injector)),
      ShowHandSignal(SignalOf<cv::ShowHandSignal>(injector)),
      HideHandSignal(SignalOf<cv::HideHandSignal>(injector)) {}

// Stores the removal beside the subscription, as a closure over the raw signal pointer, so the
// signal must outlive its entry in _unsubscribe. A null signal is skipped and leaves nothing to
// undo.
template <class S, class F>
void HandPanelMediator::Listen(S* signal, F&& listener) {
    if (!signal) return;
    const ListenerId id = signal->AddListener(std::forward<F>(listener));
    _unsubscribe.push_back([signal, id] { signal->RemoveListener(id); });
}

void HandPanelMediator::OnRegister() {
    if (!View) return;
    BasePanelMediator::OnRegister();
    // The aliasing shared_ptr points at the dispatcher inside the input manager but shares
    // ownership of the manager, so holding the dispatcher keeps the manager alive too.
    std::shared_ptr<IInputDispatcher> dispatcher =
        InputManager ? std::shared_ptr<IInputDispatcher>(InputManager, &InputManager->Dispatcher()) : nullptr;
    // The view gets its services before the subscriptions and InitHand below, since both can send
    // it elements.
    View->Init(ResourceManager, dispatcher, ColorAdapter, GameScene);
    // Null when the scene view does not offer the dispatcher interface; the drag-end subscription
    // below is then left out.
    _sceneEvents = std::dynamic_pointer_cast<IInputDispatcher>(SceneView);

    Listen(SeatHandUpdatedSignal.get(), [this](const std::shared_ptr<Seat>& seat) { OnSeatHandUpdate(seat); });
    Listen(SeatUpdatedSignal.get(), [this](const std::shared_ptr<Seat>& seat) { OnSeatUpdate(seat); });
    Listen(SeatsRefreshedSignal.get(), [this](cv::Model* model) { OnSeatsRefresh(model); });
    Listen(OnLoadSignal.get(), [this] { OnLoad(); });
    Listen(TransferSignal.get(), [this](const std::vector<int32_t>& ids) { TransferToSurface(ids); });
    Listen(StartTransferSignal.get(), [this](const std::vector<int32_t>& ids) { StartTransferToSurface(ids); });
    Listen(&View->ElementsDraggedToHand, [this](const HandPanelView::ElementList& elements) { OnElementDraggedToHand(elements); });
    Listen(&View->OnFocusChangedSignal, [this](bool isFocused) { OnFocusChanged(isFocused); });
    Listen(&View->ElementPreviewRequestSignal, [this](const std::shared_ptr<Element>& element) { OnPreviewRequest(element); });
    Listen(&View->ElementSelectSignal,
           [this](const std::shared_ptr<HandElementView>& view, bool isSelected) { OnElementSelect(view, isSelected); });
    Listen(&View->ElementZoomRequestSignal, [this](const std::shared_ptr<Element>& element) { OnZoomRequest(element); });
    Listen(&View->ElementFlipRequestSignal, [this](const std::shared_ptr<Element>& element) { OnFlipRequest(element); });
    Listen(&View->ElementContextMenuSignal, [this] { OnContextMenuRequest(); });
    Listen(&View->NotifySceneElementEnteredUISignal, [this] { OnUIEnterSignal->Dispatch(); });
    Listen(&View->NotifySceneElementDragOverUISignal, [this](const std::vector<int32_t>& ids) { OnUIOverSignal->Dispatch(ids); });
    Listen(&View->NotifySceneElementDragOutUISignal, [this](const std::vector<int32_t>& ids) { OnUIOutSignal->Dispatch(ids); });
    Listen(&View->PlayAddElemenSoundSignal,
           [this](int32_t count, const HandPanelView::ElementList& elements) { OnAddElementPlaySounSignal(count, elements); });
    Listen(TriggerHandVisibility.get(), [this] { TriggerVisibility(); });
    Listen(SetHandVisibilitySignal.get(), [this](bool isVisible) { SetHandVisible(isVisible); });
    Listen(HandSelectAllSignal.get(), [this](bool select) { HandleHandSelectAll(select); });
    Listen(OnCurrentMovingElementsSignal.get(), [this](const std::vector<SceneElement*>& elements) { OnCurrentMovingElements(elements); });
    if (_sceneEvents)
        Listen(&_sceneEvents->InputOnDragEnd(), [this](const InputRecieverRef&) {
            // In DragMode the highlight is left as it is; a drag that ends in another state clears
            // it.
            if (View->CurrentState != HandPanelView::State::DragMode) View->Highlight(false);
        });
    if (SceneView) Listen(&SceneView->OnFocusChanged(), [this](bool isFocus) { HandleAppFocusChange(isFocus); });
    Listen(ShowHandHighlightSignal.get(), [this] { View->Highlight(true); });
    Listen(ShowHandHighlightTutorialSignal.get(), [this] { View->HighlightTutorial(true); });
    Listen(&View->OnHighlightChangedSignal, [this](bool isHighlighted) { HandleHighlightChanged(isHighlighted); });
    Listen(CounterValueChangedSignal.get(), [this](const std::shared_ptr<Counter>& counter) { HandleCounterValueChanged(counter); });
    Listen(HideHandSignal.get(), [this] { HandleHideHand(); });

    // The dispatch also reaches the OnSeatsRefresh listener added above, so it has to come after
    // the subscriptions.
    if (Config::Instance().PlayMode() == PlayMode::HotSeat && SeatsRefreshedSignal) SeatsRefreshedSignal->Dispatch(Model);
    if (Model && Model->Setup() && Model->Setup()->AllowHand) InitHand();
}

void HandPanelMediator::OnRemove() {
    // OnRegister does nothing without a view, so there is nothing to undo here either.
    if (!View) return;
    for (const auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
    // The one-shot listener is replaced on later refreshes and so is kept outside _unsubscribe. It
    // captures this, so it has to be removed before the mediator goes away.
    if (_pendingShowHand && ShowHandSignal) ShowHandSignal->RemoveListener(_pendingShowHand);
    _pendingShowHand = 0;
    // The count lives in this object; locks not returned now would have nobody left to return
    // them.
    ReleaseKeyboardLocks();
    BasePanelMediator::OnRemove();
}

// Null when the model, the current player or the player's seat is missing, so callers need just
// one test.
std::shared_ptr<Seat> HandPanelMediator::CurrentSeat() const {
    const auto& player = Model ? Model->CurrentPlayer() : nullptr;
    return player ? player->Seat() : nullptr;
}

void HandPanelMediator::InitHand() {
    if (auto seat = CurrentSeat()) OnSeatHandUpdate(seat);
}

// Hands of other seats are ignored. Seats are matched by PositionNo and not by pointer, so another
// Seat object for the same place is accepted; the elements then come from the seat passed in and
// the colour from the current one.
void HandPanelMediator::OnSeatHandUpdate(const std::shared_ptr<Seat>& seat) {
    auto current = CurrentSeat();
    if (!seat || !current || seat->PositionNo() != current->PositionNo()) return;
    View->UpdateHand(seat->Elements());
    View->UpdateColor(current);
    ReleaseLostHoverLocks();
}

// Acts only when the current player has no seat, and then empties the row. While the player is
// seated, the contents arrive through OnSeatHandUpdate and OnSeatsRefresh instead.
void HandPanelMediator::OnSeatUpdate(const std::shared_ptr<Seat>& seat) {
    const auto& player = Model ? Model->CurrentPlayer() : nullptr;
    if (!seat || !player || player->Seat()) return;
    View->RemoveAll();
    ReleaseLostHoverLocks();
}

// Without a current player the row is left alone, and a player without a seat gets an empty row. A
// seated player's hand is shown at once, or in hot seat only after ShowHandSignal.
void HandPanelMediator::OnSeatsRefresh(cv::Model* model) {
    Log::Debug("HAND HAND OnSeatsRefresh ");
    const auto& player = model ? model->CurrentPlayer() : nullptr;
    if (!player) return;
    auto seat = player->Seat();
    if (!seat) {
        View->RemoveAll();
        ReleaseLostHoverLocks();
        return;
    }
    auto hand = seat->Elements();
    if (Config::Instance().PlayMode() == PlayMode::HotSeat) {
        // Hot-seat players share one screen, so the row is emptied first and the hand stays out of
        // sight until ShowHandSignal arrives.
        View->UpdateHand({});
        ReleaseLostHoverLocks();
        if (!ShowHandSignal) return;
        // One pending fill at a time: a later refresh's hand replaces an earlier one's.
        if (_pendingShowHand) ShowHandSignal->RemoveListener(_pendingShowHand);
        // The closure carries the hand as read at this refresh, while the seat is looked up when
        // the signal fires. The id is cleared first because a one-shot listener is used up by
        // then, and OnRemove or a later refresh must not try to remove it.
        _pendingShowHand = ShowHandSignal->AddOnce([this, hand] {
            _pendingShowHand = 0;
            View->UpdateHand(hand);
            View->UpdateSeat(CurrentSeat());
            SetHandVisible(true);
        });
        return;
    }
    View->UpdateHand(hand);
    View->UpdateColor(seat);
    ReleaseLostHoverLocks();
}

void HandPanelMediator::OnLoad() {
    View->Reset();
    const bool allowHand = Model && Model->Setup() && Model->Setup()->AllowHand;
    if (allowHand) InitHand();
    // A setup without a hand switches the whole panel object off; a later load whose setup allows
    // one switches it on again.
    if (auto* object = View->GetGameObject()) object->SetActive(allowHand);
}

// Empties only the row: the seat keeps its elements, and the next hand update or seats refresh can
// bring them back.
void HandPanelMediator::HandleHideHand() {
    View->UpdateHand({});
    ReleaseLostHoverLocks();
}

void HandPanelMediator::HandleCounterValueChanged(const std::shared_ptr<Element>& counter) {
    if (counter) View->UpdateElementById(counter->Id());
}

// In the game modes a single refused element refuses the whole group: the row is locked and its
// pictures are hidden. Otherwise the domain elements of the group go to the view, which handles
// the drag from there.
void HandPanelMediator::OnCurrentMovingElements(const std::vector<SceneElement*>& sceneElements) {
    if (Model && IsGameMode(Model->Mode())) {
        bool refused = false;
        for (auto* scene : sceneElements) {
            auto element = scene ? scene->DomainElement() : nullptr;
            if (!element) continue;
            if (auto deck = std::dynamic_pointer_cast<Deck>(element);
                deck && element->GetElementType() == GameElementType::Decks && deck->DeckState()) {
                // A deck's answer is worked out from its cards and written into its behaviour,
                // where the test below reads it. Three cards of which one refuses give false, a
                // null entry also gives false, and an empty list gives true.
                bool all = true;
                for (const auto& card : ModelExtensions::ElementsById(Model, deck->DeckState()->Elements()))
                    all = all && card && card->ConstBehaviour().AllowPutToHand;
                element->Behaviour()->AllowPutToHand = all;
            }
            // There is no early exit after a refusal, so the decks later in the group still get
            // their flag recomputed.
            refused = refused || !element->ConstBehaviour().AllowPutToHand;
        }
        if (refused) {
            // The check keeps a repeated signal from locking and hiding again while the row is
            // already locked.
            if (View->CurrentState != HandPanelView::State::Locked) {
                View->Lock();
                View->HideElements();
            }
            return;
        }
    }
    // Scene objects that are null or have no domain element are dropped; if none remain, the empty
    // list is still passed on.
    HandPanelView::ElementList elements;
    for (auto* scene : sceneElements)
        if (auto element = scene ? scene->DomainElement() : nullptr) elements.push_back(element);
    View->ProcessMovingElements(elements);
}

// The seat decides whether the drop counts. The dragged pictures are inserted into the row only
// after AddElements has accepted the elements; without a seat, nothing is changed.
void HandPanelMediator::OnElementDraggedToHand(const HandPanelView::ElementList& elements) {
    Log::Debug(">>> OnElementDraggedToHand: 1.");
    auto seat = CurrentSeat();
    if (!seat) {
        Log::Error("currentSeat is null, abort OnElementDraggedToHand");
        return;
    }
    Log::Debug(">>> OnElementDraggedToHand: 2.");
    if (TutorialTriggerSignal) TutorialTriggerSignal->Dispatch(TutorialType::Tutorial5);
    if (!seat->AddElements(&elements)) {
        Log::Error("Abort OnElementDraggedToHand, coz AddElements return false");
        // On a refusal the dragged objects are taken out of the panel first, then the row is
        // filled again from the seat, whose list is the one that counts.
        View->DragSceneObjectFromContainer();
        View->UpdateHand(seat->Elements());
        ReleaseLostHoverLocks();
        return;
    }
    View->InsertDraggable();
}

// Walks the seat and not the ids, so the result is in hand order, an id given twice adds nothing,
// and an id that is not in the hand drops out silently. A hand of 5, 7, 9 with ids 9, 5, 3 gives
// 5, 9.
HandPanelView::ElementList HandPanelMediator::HandElements(const Seat& seat, const std::vector<int32_t>& ids) const {
    HandPanelView::ElementList chosen;
    for (const auto& element : seat.Elements())
        if (element && std::find(ids.begin(), ids.end(), element->Id()) != ids.end()) chosen.push_back(element);
    return chosen;
}

void HandPanelMediator::StartTransferToSurface(const std::vector<int32_t>& ids) {
    Transfer(ids, "Current seat is null, abort elements transfer start", "Handle drag to scene. Elements ids: {0}",
             &Seat::StartTransferToTable);
}

void HandPanelMediator::TransferToSurface(const std::vector<int32_t>& ids) {
    Transfer(ids, "Current seat is null, abort elements transfer", "Handle drag release on scene. Elements ids: {0}",
             &Seat::TransferToTable);
    // Only the release checks the hover locks, as the pictures may have left the row by now; the
    // start of a transfer leaves them alone.
    ReleaseLostHoverLocks();
}

// Shared by the start and the release of a drag to the table: the member pointer picks the seat
// method, and its result is not used. Ids that match nothing still lead to the call, with an empty
// list.
void HandPanelMediator::Transfer(const std::vector<int32_t>& ids, const char* noSeat, const char* line,
                                 bool (Seat::*transfer)(const std::vector<std::shared_ptr<Element>>*)) {
    auto seat = CurrentSeat();
    if (!seat) {
        Log::Error(noSeat);
        return;
    }
    Log::Debug(Format(line, IdList(ids)));
    auto elements = HandElements(*seat, ids);
    ((*seat).*transfer)(&elements);
}

// The sound is looked up through the representative element, not the element itself. A missing
// audio manager or element means silence.
void HandPanelMediator::PlayElementSound(const char* alias, const std::shared_ptr<Element>& element) {
    if (AudioManager && element) AudioManager->PlayElementSoundByAlias(alias, element->RepresentativeElement(), 1);
}

// The flag is ignored: selecting and deselecting both send the complete current selection and both
// play the same sound.
void HandPanelMediator::OnElementSelect(const std::shared_ptr<HandElementView>& view, bool) {
    if (ShowHandElementActionsSignal) ShowHandElementActionsSignal->Dispatch(View->GetSelected(), view, View->GetCount());
    if (view) PlayElementSound("Select", view->GameElement);
}

void HandPanelMediator::OnPreviewRequest(const std::shared_ptr<Element>& element) {
    IGameElements* elements = GameScene ? GameScene->Elements() : nullptr;
    // The preview needs the scene object and not just the model element, so an element without one
    // is reported and nothing is shown.
    SceneElement* scene = elements && element ? elements->GetById(element->Id()) : nullptr;
    if (!scene) {
        Log::Error("Can't find scene element for domainElement '{0}'", element ? element->Id() : 0);
        return;
    }
    const auto& state = element->State();
    // GetById gives a raw pointer, and shared_from_this recovers a shared one for the signal; this
    // requires that the scene element is already owned by a shared_ptr. An element without a state
    // is previewed with bottom face 0.
    if (ShowDetailedViewSignal)
        ShowDetailedViewSignal->Dispatch(std::static_pointer_cast<SceneElement>(scene->shared_from_this()),
                                         state ? state->BottomFace() : 0);
    PlayElementSound("Zoom", element);
}

void HandPanelMediator::OnZoomRequest(const std::shared_ptr<Element>& element) { PlayElementSound("Zoom", element); }

void HandPanelMediator::OnFlipRequest(const std::shared_ptr<Element>& element) {
    PlayElementSound("Model.Element.Flipped", element);
}

// The menu opens at the position of the last pointer event and is told which picture is hovered at
// that moment.
void HandPanelMediator::OnContextMenuRequest() {
    if (!ShowContextMenuSignal) return;
    std::shared_ptr<HandPanelView> view(View->GetGameObject() ? View->GetGameObject()->GetComponent<HandPanelView>() : nullptr);
    ShowContextMenuSignal->Dispatch(std::make_shared<ContextMenuData>(ContextMenus::HandElementMenu, UICamera::LastEventPosition(),
                                                                      HandContextMenuInfo{view, View->GetHovered()}));
}

// Each gain takes one lock and remembers the hovered picture, and each loss returns one. Two gains
// followed by one loss leave a count of 1.
void HandPanelMediator::OnFocusChanged(bool isFocused) {
    if (!InputManager) return;
    if (isFocused) {
        InputManager->LockKeyboard();
        ++_keyboardLocks;
        _lockedFor = View->GetHovered();
        return;
    }
    // A loss can arrive after ReleaseKeyboardLocks has already returned the locks; unlocking again
    // would then undo a lock taken by somebody else.
    if (_keyboardLocks == 0) return;
    InputManager->UnlockKeyboard();
    --_keyboardLocks;
}

// A picture that leaves the row while hovered need not report a loss of focus, which would leave
// the keyboard locked. Call this after the view has been updated, because it judges by the view's
// current lists.
void HandPanelMediator::ReleaseLostHoverLocks() {
    if (_keyboardLocks == 0) return;
    auto hovered = _lockedFor.lock();
    const auto inRow = [&](const HandPanelView::Views& views) {
        return std::find(views.begin(), views.end(), hovered) != views.end();
    };
    // A picture being dragged sits in ElementsToDrag and still counts as present. An expired
    // pointer locks to null and falls through to the release.
    if (hovered && !hovered->IsDestroyed() && (inRow(View->Elements) || inRow(View->ElementsToDrag))) return;
    ReleaseKeyboardLocks();
}

// Returns the locks one by one, so a count of 2 makes two UnlockKeyboard calls and locks held by
// others stay in place. The count reaches zero even without an input manager.
void HandPanelMediator::ReleaseKeyboardLocks() {
    for (; _keyboardLocks > 0; --_keyboardLocks)
        if (InputManager) InputManager->UnlockKeyboard();
    _lockedFor.reset();
}

void HandPanelMediator::SetHandVisible(bool isVisible) {
    Log::Debug(std::string(">>>>>>>>>>>>>>>> SET HAND VISIBLE: ") + (isVisible ? "True" : "False"));
    View->SetVisible(isVisible);
}

void HandPanelMediator::TriggerVisibility() { View->SetVisible(!View->IsVisible()); }

void HandPanelMediator::HandleHandSelectAll(bool select) {
    if (select) View->SelectAll();
    else View->DeselectAll();
}

// The cursor icon follows the panel's highlight, and clearing the highlight sets the icon to None;
// without a game scene or a local cursor nothing happens.
void HandPanelMediator::HandleHighlightChanged(bool isHighlighted) {
    if (ILocalCursor* cursor = GameScene ? GameScene->LocalCursor() : nullptr)
        cursor->SetIcon(isHighlighted ? LocalCursorIcon::Cards : LocalCursorIcon::None);
}

// The flag is ignored: gaining and losing the application's focus both force the pictures to be
// released. The locks are checked afterwards, against the row as the release left it.
void HandPanelMediator::HandleAppFocusChange(bool) {
    View->ForceElementsRelease();
    ReleaseLostHoverLocks();
}

// One element plays one sound and two or more play three, however many there are: a count of 2 and
// a count of 10 sound the same. The sounds are spaced by AddSoundDelay, so they need the routine
// runner and are left out without it.
void HandPanelMediator::OnAddElementPlaySounSignal(int32_t count, const HandPanelView::ElementList&) {
    if (RoutineRunner) RoutineRunner->StartCoroutine(PlayAddSound(AudioManager, count < 2 ? 1 : 3, AddSoundDelay));
}

}  // namespace cv
