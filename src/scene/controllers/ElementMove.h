#pragma once
// The scene's small model of the elements the local player is moving: a list that announces
// what joins and leaves it, and its own activation. The scene facade makes one; the local
// drag itself is tracked by the element handling and the scene elements, so nothing reports
// to this list yet and it stays empty. Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "scene/SceneSignals.h"

namespace cv {

class IGameScene;
class SceneElement;

class ElementMove {
public:
    // The facade is not kept.
    explicit ElementMove(IGameScene* gameScene) {}

    void Start();
    void Stop();
    // Lists the element once and announces it; an element listed already changes nothing.
    void StartMove(const std::shared_ptr<SceneElement>& element);
    // Unlists the element and announces it; an element not listed changes nothing.
    void StopMove(const std::shared_ptr<SceneElement>& element);

    bool IsActive() const { return _isActive; }
    size_t Count() const { return _elements.size(); }

    ActivateSignal OnActivate;
    DeactivateSignal OnDeactivate;
    SceneElementEvent ElementOnAdded;
    SceneElementEvent ElementOnRemoved;

private:
    bool Listed(const std::shared_ptr<SceneElement>& element) const;

    // Checked references: a listed element may be destroyed while it moves.
    std::vector<Handle<SceneElement>> _elements;
    bool _isActive = false;
};

}  // namespace cv
