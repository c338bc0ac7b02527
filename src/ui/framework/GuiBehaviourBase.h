#pragma once
// Makes windows from their templates in the resource store, under one of the two window
// containers (the objects tagged "RelativeDialogs" and "PixelPerfectDialogs").
#include <memory>
#include <string>

#include "app/GUIElements.h"
#include "app/WindowSignals.h"

namespace cv {

class GameObject;
class IResourceManager;

class GuiBehaviourBase {
public:
    GuiBehaviourBase(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<GuiCloseSignal> closeSignal);
    virtual ~GuiBehaviourBase() = default;
    GuiBehaviourBase(const GuiBehaviourBase&) = delete;
    GuiBehaviourBase& operator=(const GuiBehaviourBase&) = delete;

    const std::shared_ptr<IResourceManager>& ResourceManager() const { return _resourceManager; }
    const std::shared_ptr<GuiCloseSignal>& CloseSignal() const { return _closeSignal; }
    // The containers, looked up by their tags until found; null while there is none.
    GameObject* Container();
    GameObject* PixelPerfectContainer();

    std::shared_ptr<GameObject> Create(GUIElements gui) { return Instantiate(gui, Container()); }
    std::shared_ptr<GameObject> Instantiate(GUIElements gui, GameObject* container);
    // A copy of the template stored under `guiId`, active, under `container` (identity
    // rotation, unit scale, the container's layer, the template's own local position); none
    // when the store has no template of that id. Nothing is registered.
    std::shared_ptr<GameObject> Instantiate(const std::string& guiId, GameObject* container);

private:
    std::shared_ptr<IResourceManager> _resourceManager;
    std::shared_ptr<GuiCloseSignal> _closeSignal;
    std::weak_ptr<GameObject> _container;
    std::weak_ptr<GameObject> _pixelPerfectContainer;
};

}  // namespace cv
