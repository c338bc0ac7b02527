#pragma once
// A vertical token (a standee): its upright picture stands on its flat base and faces the
// camera while the camera is low, and it lies flat showing its picture when the camera is
// high (VerticalTokenScript). Flipping an upright token turns the standee about the vertical
// axis and the flat base at once.
#include <vector>

#include "engine/scene/Handle.h"
#include "scene/elements/SceneElement.h"

namespace cv {

class VerticalTokenScript;

class SceneVerticalToken final : public SceneElement {
public:
    static constexpr float VerticalFlipDuration = 0.3f;

    bool InitElement(std::shared_ptr<Element> element, IGameScene* scene) override;
    void ResetColor() override;
    void Flip(bool initiated) override;

    // Upright now.
    bool IsVertical() const;
    // The standee's turn for the model's bottom face, at once.
    void SyncVertical();
    VerticalTokenScript* Script() const { return _verticalToken.Get(); }

protected:
    void OnDestroy() override;

private:
    // The standee's rotation for the model's bottom face; none for a face outside the table.
    std::optional<Vec3> VerticalFace() const;

    std::vector<Vec3> _verticalFaces{Vec3(0), Vec3(0, -180, 0)};
    Handle<VerticalTokenScript> _verticalToken;
    Handle<Transform> _innerMesh;
    std::shared_ptr<Tween> _verticalFlip;
};

}  // namespace cv
