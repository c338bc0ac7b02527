#pragma once
// The selection state of the scene: active between Start and Stop, selection mode off at
// first, and a list of scene elements whose additions and removals it announces. Main
// thread only.
#include "scene/controllers/IElementSelection.h"

namespace cv {

class IGameScene;

class ElementSelection final : public IElementSelection {
public:
    // Keeps nothing of the scene.
    explicit ElementSelection(IGameScene*) {}

    ActivateSignal& OnActivate() override { return _onActivate; }
    DeactivateSignal& OnDeactivate() override { return _onDeactivate; }
    SceneElementEvent& ElementOnAdded() override { return _onAdded; }
    SceneElementEvent& ElementOnRemoved() override { return _onRemoved; }
    bool LockSelection() const override { return _lockSelection; }
    void SetLockSelection(bool value) override { _lockSelection = value; }
    void Start() override;
    void Stop() override;
    void Add(const std::shared_ptr<SceneElement>& element) override;
    void Remove(const std::shared_ptr<SceneElement>& element) override;
    const std::vector<std::shared_ptr<SceneElement>>& GetAll() const override { return _elements; }
    bool Contains(const std::shared_ptr<SceneElement>& element) const override;
    bool IsActive() const { return _active; }

private:
    ActivateSignal _onActivate;
    DeactivateSignal _onDeactivate;
    SceneElementEvent _onAdded;
    SceneElementEvent _onRemoved;
    std::vector<std::shared_ptr<SceneElement>> _elements;
    bool _active = false;
    bool _lockSelection = false;
};

}  // namespace cv
