/*
 * Looks up the wall renderers by child name on waking and hides them, then shows them when
 * textures arrive; a wall that was not found is skipped throughout.
 */
#include "scene/view/RoomScript.h"

#include "engine/content/Texture2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace cv {
namespace {
// The order is shared with _walls, the accessors in the header and the texture list in
// SetTextures; changing one alone would put pictures on the wrong walls.
constexpr const char* WallNames[] = {"Front", "Back", "Right", "Left", "Floor"};
}  // namespace

void RoomScript::RegisterKind() { Templates::RegisterKind<RoomScript>("RoomScript"); }

void RoomScript::Awake() {
    for (size_t i = 0; i < _walls.size(); ++i) {
        auto wall = GetGameObject()->Find(WallNames[i]);
        _walls[i] = wall ? wall->GetComponent<MeshRenderer>() : nullptr;
        if (auto renderer = _walls[i].Lock()) renderer->SetEnabled(false);
    }
}

void RoomScript::SetTextures(std::shared_ptr<Texture2D> front, std::shared_ptr<Texture2D> back,
                             std::shared_ptr<Texture2D> right, std::shared_ptr<Texture2D> left,
                             std::shared_ptr<Texture2D> floor) {
    std::shared_ptr<Texture2D> textures[] = {std::move(front), std::move(back), std::move(right), std::move(left),
                                             std::move(floor)};
    for (size_t i = 0; i < _walls.size(); ++i) {
        // Empty until Awake has run, so an earlier SetTextures has no effect, and its textures are
        // not kept for later.
        auto renderer = _walls[i].Lock();
        if (!renderer) continue;
        if (const auto& material = renderer->SharedMaterial()) material->SetMainTexture(textures[i]);
        renderer->SetEnabled(true);
    }
}

}  // namespace cv
