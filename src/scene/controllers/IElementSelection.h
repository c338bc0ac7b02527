#pragma once
// The selection state of the table scene: its start and stop, the selection-mode switch
// (taps add or remove single elements and drags draw a box while it is set) and a list of
// scene elements with its own signals. Which elements are selected lives in the model.
#include <memory>
#include <vector>

#include "scene/SceneSignals.h"

namespace cv {

class SceneElement;

class IElementSelection {
public:
    virtual ~IElementSelection() = default;
    virtual ActivateSignal& OnActivate() = 0;
    virtual DeactivateSignal& OnDeactivate() = 0;
    virtual SceneElementEvent& ElementOnAdded() = 0;
    virtual SceneElementEvent& ElementOnRemoved() = 0;
    virtual bool LockSelection() const = 0;
    virtual void SetLockSelection(bool value) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Add(const std::shared_ptr<SceneElement>& element) = 0;
    virtual void Remove(const std::shared_ptr<SceneElement>& element) = 0;
    virtual const std::vector<std::shared_ptr<SceneElement>>& GetAll() const = 0;
    virtual bool Contains(const std::shared_ptr<SceneElement>& element) const = 0;
};

}  // namespace cv
