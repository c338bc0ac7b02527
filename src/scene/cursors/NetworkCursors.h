#pragma once
// The registry of the other players' pointers: makes a player's pointer from the built-in
// template "scene/cursor/NetworkCursor" when the player is seated and online, recolours it
// when asked again (a seat change), switches its picture and destroys it. A pointer is kept
// in its player's tags under "network_cursor" as a checked handle: a pointer destroyed with
// the scene reads as absent, and the next creation makes a new one. The local player never
// gets one. Whether the local pointer is sent to the others (IsActive) starts false. One
// instance belongs to the scene facade. Main thread only.
#include <memory>
#include <string_view>

#include "app/scene/IPlayerCursors.h"
#include "platform/compose/Signal.h"

namespace cv {

class IGameScene;
class NetworkCursor;

// A pointer was made or is to be destroyed.
class NetworkCursorEvent : public Signal<std::shared_ptr<NetworkCursor>> {};

class NetworkCursors final : public IPlayerCursors {
public:
    static constexpr std::string_view TagNetworkCursor = "network_cursor";
    static constexpr std::string_view TemplatePath = "scene/cursor/NetworkCursor";

    explicit NetworkCursors(IGameScene* gameScene) : _gameScene(gameScene) {}

    NetworkCursorEvent OnCreate;
    NetworkCursorEvent OnDestroy;

    bool IsActive() const { return _isActive; }
    void Start() { _isActive = true; }
    void Stop() { _isActive = false; }

    // IPlayerCursors.
    void CreateForPlayer(const std::shared_ptr<Player>& player, const std::shared_ptr<Seat>& seat) override;
    void SetStateForPlayer(const std::shared_ptr<Player>& player, NetworkCursorState state) override;
    void DestroyForPlayer(const std::shared_ptr<Player>& player) override;

    // The live pointer under the player's tag, or null.
    std::shared_ptr<NetworkCursor> GetByPlayer(const std::shared_ptr<Player>& player) const;
    // Destroys every pointer object of the scene.
    void Clear();

private:
    std::shared_ptr<NetworkCursor> Make(const Player& player);
    bool IsCurrent(const std::shared_ptr<Player>& player) const;

    IGameScene* _gameScene;
    bool _isActive = false;
};

}  // namespace cv
