#pragma once
// Moves the other players' pointers on "Model.Cursor.Moved", hands new and destroyed pointers
// to the scene view, and sends the local pointer's table point while the scene's cursors are
// active (the model's cursor sends at most one move every 101 ms; a pointer off the screen or
// at rest sends nothing). Main thread only.
#include <memory>

#include "engine/scene/EngineMath.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/ListenerSet.h"

namespace cv {

class EventManager;
class IGameScene;
class ISceneView;
class Model;
class NetworkCursor;
class NetworkCursors;

class NetworkCursorController final : public EventProcessor,
                                      public std::enable_shared_from_this<NetworkCursorController> {
public:
    NetworkCursorController(std::shared_ptr<ISceneView> sceneView, std::shared_ptr<IGameScene> gameScene, Model* model,
                            EventManager* events);
    ~NetworkCursorController() override;
    NetworkCursorController(const NetworkCursorController&) = delete;
    NetworkCursorController& operator=(const NetworkCursorController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

    // The scene view's per-frame work: sends the local pointer when it moved.
    void HandleViewUpdate(float deltaTime);

private:
    NetworkCursors* Cursors() const;
    void HandleCreate(const std::shared_ptr<NetworkCursor>& cursor);
    void HandleDestroy(const std::shared_ptr<NetworkCursor>& cursor);

    std::shared_ptr<ISceneView> _sceneView;
    std::shared_ptr<IGameScene> _gameScene;
    Model* _model;
    EventManager* _events;
    Vec3 _prevMousePosition{0};
    ListenerSet _listeners;
    bool _subscribed = false;
};

}  // namespace cv
