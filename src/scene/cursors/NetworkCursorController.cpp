/*
 * Links the model's cursor events, the registry of pointers, the scene view and the mouse.
 * Incoming moves pass through Process, which only sets a pointer's target; the pointer glides
 * there in its own Update. The registry's signals pass new and removed pointer objects on to the
 * view. In the other direction, the view's update signal drives HandleViewUpdate, which turns the
 * mouse position into a table point and gives it to the local player's cursor. None of this runs
 * before Init.
 */
#include "scene/cursors/NetworkCursorController.h"

#include "core/GeneralExtensions.h"
#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/cursors/NetworkCursor.h"
#include "scene/cursors/NetworkCursors.h"
#include "scene/view/ISceneView.h"

namespace cv {

namespace {
bool Differ(const Vec3& a, const Vec3& b) { return glm::length(a - b) >= 0.00001f; }
}  // namespace

NetworkCursorController::NetworkCursorController(std::shared_ptr<ISceneView> sceneView,
                                                 std::shared_ptr<IGameScene> gameScene, Model* model,
                                                 EventManager* events)
    : _sceneView(std::move(sceneView)), _gameScene(std::move(gameScene)), _model(model), _events(events) {}

NetworkCursorController::~NetworkCursorController() { Dispose(); }

// Null when there is no scene or its cursors are of another class, so callers check the result on
// each use.
NetworkCursors* NetworkCursorController::Cursors() const {
    return _gameScene ? dynamic_cast<NetworkCursors*>(_gameScene->Cursors()) : nullptr;
}

void NetworkCursorController::Init() {
    // Dropping the earlier listeners first lets Init run again without handling each signal twice.
    Dispose();
    // The listeners hold a weak pointer, so they do not keep the controller alive.
    // shared_from_this below throws unless a shared_ptr already owns this object, so Init cannot
    // be called from the constructor.
    std::weak_ptr<NetworkCursorController> weak = weak_from_this();
    if (_events) _subscribed = _events->Subscribe(shared_from_this(), Model::Events::CursorMoved);
    if (_sceneView)
        _listeners.Listen(_sceneView->OnUpdate(), [weak](float dt) {
            if (auto self = weak.lock()) self->HandleViewUpdate(dt);
        });
    if (NetworkCursors* cursors = Cursors()) {
        _listeners.Listen(cursors->OnCreate, [weak](const std::shared_ptr<NetworkCursor>& cursor) {
            if (auto self = weak.lock()) self->HandleCreate(cursor);
        });
        _listeners.Listen(cursors->OnDestroy, [weak](const std::shared_ptr<NetworkCursor>& cursor) {
            if (auto self = weak.lock()) self->HandleDestroy(cursor);
        });
    }
}

void NetworkCursorController::Dispose() {
    _listeners.RemoveAll();
    // The lock fails once the last owner is gone, so the unsubscribe takes place only in a Dispose
    // called while the controller is still owned.
    if (_subscribed && _events)
        if (auto self = weak_from_this().lock()) _events->Unsubscribe(self, Model::Events::CursorMoved);
    _subscribed = false;
}

bool NetworkCursorController::Process(const std::shared_ptr<Event>& e) {
    if (!e || e->Name() != Model::Events::CursorMoved) return true;
    auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Player>>>(e);
    const auto player = typed ? typed->Args() : nullptr;
    NetworkCursors* cursors = Cursors();
    // A move of the local player, or of a player the model does not hold (no pointer of
    // theirs is kept), moves nothing.
    if (!player || !cursors || (_model && player == _model->CurrentPlayer())) return true;
    if (auto cursor = cursors->GetByPlayer(player))
        cursor->SetPosition(GeneralExtensions::ToEngineVector3(player->Cursor().Position()),
                            GeneralExtensions::ToEngineVector3(player->Cursor().Rotation()));
    return true;
}

void NetworkCursorController::HandleCreate(const std::shared_ptr<NetworkCursor>& cursor) {
    // The registry also dispatches OnCreate with a null pointer, for instance for an offline
    // player who has none, so the null check is needed.
    if (!cursor || !_sceneView || !cursor->GetGameObject()) return;
    _sceneView->AddNetworkCursor(*cursor->GetGameObject(), cursor->InitialPosition, cursor->InitialRotation);
}

void NetworkCursorController::HandleDestroy(const std::shared_ptr<NetworkCursor>& cursor) {
    if (!cursor || !_sceneView || !cursor->GetGameObject()) return;
    _sceneView->RemoveNetworkCursor(*cursor->GetGameObject());
}

void NetworkCursorController::HandleViewUpdate(float) {
    const Vec2 pointer = Input::Instance().MousePosition();
    const Vec3 position(pointer.x, pointer.y, 0);
    // The comparison is in screen pixels: a camera that turns under a resting mouse sends nothing.
    if (!Differ(position, _prevMousePosition)) return;
    NetworkCursors* cursors = Cursors();
    // Both edges count as on screen: at a width of 1920, x = 1920 passes and x = 1921 does not.
    const bool onScreen = position.x >= 0 && position.x <= static_cast<float>(Screen::Width()) && position.y >= 0 &&
                          position.y <= static_cast<float>(Screen::Height());
    const auto& player = _model ? _model->CurrentPlayer() : nullptr;
    if (cursors && cursors->IsActive() && onScreen && player && _gameScene) {
        ISceneUtil* util = _gameScene->Util();
        Vec3 point(0);
        // When the ray finds no surface point, the table's origin is sent instead of whatever was
        // left in point.
        if (util && !util->ScreenToSurfacePoint(position, point)) point = Vec3(0);
        const float angle = _gameScene->Camera() ? _gameScene->Camera()->Rotation() : 0;
        player->Cursor().Move(Vector3(point.x, point.y, point.z), Vector3(0, angle, 0));
    }
    // Stored even when nothing was sent, so a move made while the cursors are inactive is not sent
    // later; the mouse must move again after Start.
    _prevMousePosition = position;
}

}  // namespace cv
