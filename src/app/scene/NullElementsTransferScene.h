#pragma once
#include "app/scene/IElementsTransferScene.h"
#include "base/StandIns.h"

namespace cv {

// The table scene where none is bound (a context without the scene layer): no scene objects.
class NullElementsTransferScene final : public IElementsTransferScene {
public:
    NullElementsTransferScene() { StandIns::Record("NullElementsTransferScene"); }
    bool HasSceneElement(int32_t) const override { return false; }
    bool IsMoving(int32_t) const override { return false; }
    void EndDrag(int32_t) override {}
    void Deactivate(int32_t) override {}
};

}  // namespace cv
