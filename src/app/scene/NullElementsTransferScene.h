#pragma once
#include "app/scene/IElementsTransferScene.h"

namespace cv {

// The table scene before one is bound: no scene objects.
class NullElementsTransferScene final : public IElementsTransferScene {
public:
    bool HasSceneElement(int32_t) const override { return false; }
    bool IsMoving(int32_t) const override { return false; }
    void EndDrag(int32_t) override {}
    void Deactivate(int32_t) override {}
};

}  // namespace cv
