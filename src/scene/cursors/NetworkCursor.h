#pragma once
// The pointer of one other player on the table: a small mesh in the colour of the player's
// seat that glides to where that player points (an exponential approach, 10 x the frame time
// of the remaining way each frame, landing at once from a frame of 0.1 s), takes the target
// rotation at once, keeps a steady size on screen, and shows one of three pictures: the plain
// pointer, the drag, and the carry from the hand. Main thread only.
#include <cstdint>
#include <memory>

#include "app/scene/NetworkCursorState.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"

namespace cv {

class IGameScene;
class MeshRenderer;
class Texture2D;

class NetworkCursor final : public Behaviour {
public:
    static constexpr float CURSOR_SIZE_FACTOR = 1.4f;
    // The pictures' material property and the render queue the pointer draws in.
    static constexpr int32_t RenderQueue = 3000;

    // The template's pieces: the renderer that draws the pointer and its three pictures.
    void SetVisual(MeshRenderer* renderer, std::shared_ptr<Texture2D> pointer, std::shared_ptr<Texture2D> drag,
                   std::shared_ptr<Texture2D> moveFromHand);

    void Init(IGameScene* gameScene);
    void RefreshColor();
    void InitVisual();
    void SetState(NetworkCursorState state);
    void SetPosition(const Vec3& position, const Vec3& rotation);
    void SyncPosition(const Vec3& position);
    Vec3 CurrentPosition() const;

    Vec3 InitialPosition{0};
    Vec3 InitialRotation{0};
    Vec4 Color{1, 1, 1, 1};

    const Vec3& TargetPosition() const { return _targetPosition; }
    const Vec3& TargetRotation() const { return _targetRotation; }
    bool IsInitialized() const { return _isInitialized; }
    float CursorSize() const { return _cursorSize; }
    MeshRenderer* Renderer() const;

    // Registers the component kind and the built-in template "scene/cursor/NetworkCursor";
    // registering again changes nothing.
    static void Register();

protected:
    void Update() override;

private:
    void Rescale();

    Handle<MeshRenderer> _renderer;
    std::shared_ptr<Texture2D> _cursorPointer;
    std::shared_ptr<Texture2D> _cursorDrag;
    std::shared_ptr<Texture2D> _cursorMoveFromHand;
    Vec3 _targetPosition{0};
    Vec3 _targetRotation{0};
    IGameScene* _gameScene = nullptr;
    float _cursorSize = 0;
    bool _isInitialized = false;
};

}  // namespace cv
