#pragma once
// Applies the rule of hidden areas in the scene: while a seat's area is closed, the elements
// lying in it are shown only on the client of the player of that seat (a player without a
// seat, or a client without a current player, sees none of them). Areas are re-evaluated
// when one is opened or closed, added, when seats change and when the scene has loaded;
// elements when they are dropped, added, popped or moved between areas. A drag that starts on
// an element inside an area announces the take (others see it on the element and the
// player's pointer), and every drag end hands the dragged elements to the model, which moves
// them into or out of areas. In Setup and Preview nothing is hidden. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/ListenerSet.h"

namespace cv {

class Element;
class EventManager;
class GameElements;
class GameSceneLoadedSignal;
class HiddenArea;
class HiddenAreaHandController;
class IGameScene;
class IInputDispatcher;
class ISceneView;
class InputReciever;
class Model;
class SceneElement;
class SeatUpdatedSignal;
class SeatsRefreshedSignal;

class HiddenAreaController final : public EventProcessor,
                                   public std::enable_shared_from_this<HiddenAreaController> {
public:
    struct Dependencies {
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<ISceneView> SceneView;
        GameElements* Elements = nullptr;
        Model* DomainModel = nullptr;
        EventManager* Events = nullptr;
        std::shared_ptr<SeatsRefreshedSignal> SeatsRefreshed;
        std::shared_ptr<SeatUpdatedSignal> SeatUpdated;
        std::shared_ptr<GameSceneLoadedSignal> GameSceneLoaded;
        std::shared_ptr<HiddenAreaHandController> HandController;
    };

    explicit HiddenAreaController(Dependencies dependencies);
    ~HiddenAreaController() override;
    HiddenAreaController(const HiddenAreaController&) = delete;
    HiddenAreaController& operator=(const HiddenAreaController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

    // The area whose volume holds the element; null for none.
    SceneElement* FindArea(SceneElement* element) const;
    // Shows or hides the element as the area's state and the local player's seat say.
    void UpdateElement(SceneElement& area, SceneElement& element);
    void UpdateArea(SceneElement& area);
    void UpdateAllAreas();

private:
    void HandleSceneLoaded();
    void HandleElementAdded(const std::shared_ptr<SceneElement>& element);
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& startPos);
    void HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target);
    void ElementDropped(const std::shared_ptr<Element>& element);
    void ElementPopped(const std::shared_ptr<Element>& element);
    void ShowOutsideAreas(SceneElement& element);
    static void Apply(SceneElement& element, bool active);

    Dependencies _d;
    IInputDispatcher* _sceneEvents = nullptr;
    std::vector<Handle<SceneElement>> _areas;
    ListenerSet _listeners;
    bool _subscribed = false;
};

}  // namespace cv
