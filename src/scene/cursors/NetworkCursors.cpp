/*
 * Keeps one pointer per remote player by storing a handle in the player's own tags, so there is no
 * list here to keep in step. Creation builds the object, tags it and announces it through
 * OnCreate. Removal only takes the tag away and announces OnDestroy; destroying the object is left
 * to the listener. Clear works the other way round: it destroys the objects and leaves the tags,
 * whose handles then lock to null.
 */
#include "scene/cursors/NetworkCursors.h"

#include <any>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "core/GeneralExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/cursors/NetworkCursor.h"

namespace cv {

namespace {
const std::string& Tag() {
    static const std::string tag(NetworkCursors::TagNetworkCursor);
    return tag;
}
// The pointer kept under the tag, while it lives.
std::shared_ptr<NetworkCursor> Tagged(Player& player) {
    auto it = player.Tags().find(Tag());
    if (it == player.Tags().end()) return nullptr;
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* handle = std::any_cast<Handle<NetworkCursor>>(&it->second);
    return handle ? handle->Lock() : nullptr;
}
}  // namespace

// Without a scene or a model nobody counts as the local player, so callers then treat each player
// as remote.
bool NetworkCursors::IsCurrent(const std::shared_ptr<Player>& player) const {
    Model* model = _gameScene ? _gameScene->DomainModel() : nullptr;
    return model && model->CurrentPlayer() == player;
}

void NetworkCursors::CreateForPlayer(const std::shared_ptr<Player>& player, const std::shared_ptr<Seat>& seat) {
    if (!player || IsCurrent(player) || (!seat && !player->Seat())) return;
    auto cursor = Tagged(*player);
    // Three cases: no pointer and online makes one, an existing pointer is recoloured whatever the
    // status, and no pointer while not online does nothing.
    if (!cursor && player->Status() == PlayerStatus::Online) {
        cursor = Make(*player);
        if (cursor) player->Tags()[Tag()] = Handle<NetworkCursor>(cursor);
    } else if (cursor) {
        Log::Debug(Format("Network Cursor for player '{0}' already instantiated.", player->Id()));
        // The seat passed in wins over the player's own colour.
        const SeatColor color = seat ? seat->Color() : player->Color();
        ISceneUtil* util = _gameScene ? _gameScene->Util() : nullptr;
        if (util) cursor->Color = util->GetColorById(static_cast<int32_t>(color));
        cursor->RefreshColor();
    }
    // Reached in all three cases, so listeners may get null or a pointer they were already given.
    OnCreate.Dispatch(cursor);
}

std::shared_ptr<NetworkCursor> NetworkCursors::Make(const Player& player) {
    if (!Templates::Has(TemplatePath)) {
        Log::Error("Couldn`t load network cursor prefab from resources");
        return nullptr;
    }
    auto object = Templates::Instantiate(TemplatePath);
    if (!object) return nullptr;
    object->SetLayer(Layers::NetworkCursors);
    auto cursor = object->GetComponent<NetworkCursor>();
    if (!cursor) {
        // An instance without the component would otherwise stay in the scene with nothing
        // referring to it.
        Scene::Current().Destroy(object.get());
        return nullptr;
    }
    cursor->InitialPosition = GeneralExtensions::ToEngineVector3(player.Cursor().Position());
    cursor->InitialRotation = GeneralExtensions::ToEngineVector3(player.Cursor().Rotation());
    ISceneUtil* util = _gameScene ? _gameScene->Util() : nullptr;
    if (util) cursor->Color = util->GetColorById(static_cast<int32_t>(player.Color()));
    // Init comes last because it writes Color to the material; a colour set after it would need
    // RefreshColor.
    cursor->Init(_gameScene);
    return cursor;
}

void NetworkCursors::SetStateForPlayer(const std::shared_ptr<Player>& player, NetworkCursorState state) {
    if (!player || IsCurrent(player)) return;
    if (auto cursor = Tagged(*player)) cursor->SetState(state);
}

void NetworkCursors::DestroyForPlayer(const std::shared_ptr<Player>& player) {
    if (!player || IsCurrent(player)) return;
    auto it = player->Tags().find(Tag());
    if (it == player->Tags().end()) return;
    // The pointer is locked before the erase, which destroys the handle. With the tag gone before
    // the dispatch, a listener that looks the player up finds no pointer.
    auto cursor = Tagged(*player);
    player->Tags().erase(it);
    if (cursor) OnDestroy.Dispatch(cursor);
}

std::shared_ptr<NetworkCursor> NetworkCursors::GetByPlayer(const std::shared_ptr<Player>& player) const {
    return player ? Tagged(*player) : nullptr;
}

void NetworkCursors::Clear() {
    for (const auto& cursor : Scene::Current().FindObjectsOfType<NetworkCursor>(true))
        if (cursor && cursor->GetGameObject()) Scene::Current().Destroy(cursor->GetGameObject());
}

}  // namespace cv
