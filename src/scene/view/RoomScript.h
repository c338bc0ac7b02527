#pragma once
// The room close around the table: five walls (front, back, right, left, floor) that show the
// pictures of the game's skybox. The walls are hidden until they are given their textures.
// On the object of the built-in template "NearSkybox" (kind "RoomScript"), whose children
// "Front", "Back", "Right", "Left" and "Floor" carry the wall renderers.
#include <array>
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

class Texture2D;

class RoomScript final : public Behaviour {
public:
    RoomScript() = default;

    static void RegisterKind();

    // Null while the wall is missing.
    MeshRenderer* Front() const { return _walls[0].Get(); }
    MeshRenderer* Back() const { return _walls[1].Get(); }
    MeshRenderer* Right() const { return _walls[2].Get(); }
    MeshRenderer* Left() const { return _walls[3].Get(); }
    MeshRenderer* Floor() const { return _walls[4].Get(); }

    // Each wall's shared material shows its texture (none leaves the wall bare); then all
    // five walls show.
    void SetTextures(std::shared_ptr<Texture2D> front, std::shared_ptr<Texture2D> back, std::shared_ptr<Texture2D> right,
                     std::shared_ptr<Texture2D> left, std::shared_ptr<Texture2D> floor);

protected:
    void Awake() override;

private:
    std::array<Handle<MeshRenderer>, 5> _walls;
};

}  // namespace cv
