#pragma once
// The table scene facade of the tests: a camera whose scroll switch is recorded, the mesh
// factory and resources a test hands it, the elements it was asked to deselect, and whether a
// detail is shown.
#include <cstdint>
#include <vector>

#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/elements/SceneElement.h"

namespace cv::test {

class FakeGameScene : public IGameScene, public ISceneCamera {
public:
    ISceneCamera* Camera() override { return this; }
    bool ScrollEnebled() const override { return Scroll; }
    void SetScrollEnebled(bool enabled) override { Scroll = enabled; }
    ElementMeshFactory* MeshFactory() override { return Factory; }
    IResourceManager* ResourceManager() override { return Resources; }
    void DeselectElement(SceneElement& element) override { Deselected.push_back(element.Id()); }
    bool DetailShown() const override { return Detail; }
    void SetDetailShown(bool shown) override { Detail = shown; }

    bool Scroll = true;
    bool Detail = false;
    ElementMeshFactory* Factory = nullptr;
    IResourceManager* Resources = nullptr;
    // The ids of the deselected elements, in order.
    std::vector<int32_t> Deselected;
};

}  // namespace cv::test
