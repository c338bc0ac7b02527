#pragma once
// Keeps the scene objects of decks in step with the model's deck events (cards pushed,
// popped, shuffled; local decks confirmed or dropped) and carries the local player's deck
// gestures: hovering a deck shows its card count and how many cards the next drag takes,
// which the wheel changes; a drag on a deck takes that many cards off it; dropping dragged
// elements onto a highlighted deck pushes them on top (under it with Shift or the menu's
// one-shot modifier); dropping them onto a single card asks the model for a new deck. The
// menu's deal and take signals go to the menu service.
//
// The hovered deck and the drop target are kept as checked handles: a deck validated under
// its permanent id gets a new scene object, and the old one may be gone by the next gesture.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/ListenerSet.h"
#include "scene/controllers/ITakeCountController.h"

namespace cv {

class DealCardsSignal;
class Deck;
class Element;
class EventManager;
class GameElements;
class GameObject;
class HideElementActionsSignal;
class IAudioManager;
class IContainer;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class ILocalCursor;
class IMenuService;
class IRoutineRunner;
class ISceneUtil;
class ISceneView;
class InputReciever;
class Model;
class PushCardSignal;
class SceneElement;
class TakeCardSignal;

class DeckController final : public EventProcessor,
                             public ITakeCountController,
                             public std::enable_shared_from_this<DeckController> {
public:
    struct Dependencies {
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<ISceneView> SceneView;
        GameElements* Elements = nullptr;
        IRoutineRunner* Routines = nullptr;
        IInputManager* Input = nullptr;
        Model* DomainModel = nullptr;
        EventManager* Events = nullptr;
        IAudioManager* Audio = nullptr;
        ILocalCursor* Cursor = nullptr;
        ISceneUtil* Util = nullptr;
        // Asked at each use: the menu service reaches this controller through the container
        // too, so neither may need the other to be made. None: the stacking modifier reads
        // false and nothing is dealt or taken.
        std::function<std::shared_ptr<IMenuService>()> MenuService;
        std::shared_ptr<DealCardsSignal> DealCards;
        std::shared_ptr<TakeCardSignal> TakeCard;
        std::shared_ptr<PushCardSignal> PushCard;
        std::shared_ptr<HideElementActionsSignal> HideElementActions;
        // The object under the pointer as the pointer-event system last found it; the
        // system's own answer when not set.
        std::function<std::shared_ptr<GameObject>()> ObjectUnderPointer;
    };

    explicit DeckController(Dependencies dependencies);
    ~DeckController() override;
    DeckController(const DeckController&) = delete;
    DeckController& operator=(const DeckController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

    // ITakeCountController.
    int32_t TakeCount() const override { return _takeCount; }
    void UpdateTakeCount(Element& element, int32_t newTakeCount) override;

    // Called by the local element handling at the start of every drag of a scene object,
    // before its own handling: a drag on a deck takes the take count of cards off it.
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& startPos);
    // Called at the end of every drag: true when the drop was handled here (pushed onto a
    // deck, a new deck asked for, or refused because the target became another player's), and
    // the caller must not release the dragged elements itself.
    bool HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target);

    // The scene view's per-frame work: the cursor's stacking icon.
    void HandleViewUpdate(float deltaTime);

private:
    void HandleDeckPushed(const std::shared_ptr<Event>& e);
    void HandleDeckPop(const std::shared_ptr<Event>& e);
    void HandleDeckShuffled(const std::shared_ptr<Deck>& deck);
    void HandleDeckValidated(const std::shared_ptr<Event>& e);
    void HandleDeckInvalidated(const std::shared_ptr<Event>& e);
    void HandleSetHover(const std::shared_ptr<SceneElement>& element);
    void HandleResetHover(const std::shared_ptr<SceneElement>& element);
    void HandleScroll(float offset);
    void HandleDragOver(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged);
    void HandleDragOut(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged);
    void HandleHideActions(const std::shared_ptr<SceneElement>& element);
    void UpdateTakeInfo(int32_t count, bool scrolled);
    bool DecksAllowed(const std::vector<SceneElement*>& moving, SceneElement& target) const;
    bool SinglePointer() const;
    bool ShiftHeld() const;
    void RemoveDeck(SceneElement& sceneDeck);
    void RemoveDeckNextFrame(int32_t deckId);
    void DropOntoDeck(SceneElement& target, const std::vector<int32_t>& ids);
    void DropOntoElement(SceneElement& target, std::vector<int32_t> ids);
    bool AbleInteract() const;
    // Shift held, or else the menu's one-shot modifier (read and cleared).
    bool StackUnder();

    Dependencies _d;
    IInputDispatcher* _sceneEvents = nullptr;
    Handle<SceneElement> _dropTarget;
    Handle<SceneElement> _hovered;
    int32_t _takeCount = 1;
    ListenerSet _listeners;
    bool _subscribed = false;
};

}  // namespace cv
