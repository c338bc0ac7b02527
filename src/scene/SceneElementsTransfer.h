#pragma once
// The table scene as the transfer processor reaches it: the scene objects of elements by id,
// looked up in the scene facade's element registry. An element moved to a hand ends its drag,
// and its object leaves the table. Main thread only.
#include <memory>

#include "app/scene/IElementsTransferScene.h"

namespace cv {

class IGameScene;
class SceneElement;

class SceneElementsTransfer final : public IElementsTransferScene {
public:
    explicit SceneElementsTransfer(std::shared_ptr<IGameScene> scene) : _scene(std::move(scene)) {}

    bool HasSceneElement(int32_t elementId) const override { return Find(elementId) != nullptr; }
    bool IsMoving(int32_t elementId) const override;
    void EndDrag(int32_t elementId) override;
    void Deactivate(int32_t elementId) override;

private:
    SceneElement* Find(int32_t elementId) const;

    std::shared_ptr<IGameScene> _scene;
};

}  // namespace cv
