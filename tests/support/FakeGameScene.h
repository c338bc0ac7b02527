#pragma once
// The table scene facade of the tests: a camera whose scroll switch and lock count are
// recorded (or the table camera a test hands it), the mesh factory and resources a test hands
// it, the elements it was asked to deselect, the signals of elements joining it, which tests
// dispatch, and the detail flag.
#include <cstdint>
#include <vector>

#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/SceneSignals.h"
#include "scene/elements/SceneElement.h"

namespace cv::test {

class FakeGameScene : public IGameScene, public ISceneCamera {
public:
    ISceneCamera* Camera() override { return TableCamera ? TableCamera : static_cast<ISceneCamera*>(this); }
    bool ScrollEnebled() const override { return Scroll; }
    void SetScrollEnebled(bool enabled) override { Scroll = enabled; }
    ElementMeshFactory* MeshFactory() override { return Factory; }
    IResourceManager* ResourceManager() override { return Resources; }
    void DeselectElement(SceneElement& element) override { Deselected.push_back(element.Id()); }
    SceneElementEvent& OnElementAdded() override { return ElementAdded; }
    ElementsQueueCompleteSignal& OnElementsQueueComplete() override { return QueueComplete; }
    bool DetailShown() const override { return Detail; }
    void SetDetailShown(bool shown) override { Detail = shown; }
    void Lock() override { ++Locks; }
    void Unlock() override {
        if (Locks > 0) --Locks;
    }

    bool Scroll = true;
    bool Detail = false;
    int Locks = 0;
    // The camera handed out instead of the recording one; not owned.
    ISceneCamera* TableCamera = nullptr;
    ElementMeshFactory* Factory = nullptr;
    IResourceManager* Resources = nullptr;
    // The ids of the deselected elements, in order.
    std::vector<int32_t> Deselected;
    SceneElementEvent ElementAdded;
    ElementsQueueCompleteSignal QueueComplete;
};

}  // namespace cv::test
