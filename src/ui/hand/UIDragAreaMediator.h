#pragma once
// The drop area's mediator: the area hears the drags of table objects (reported by the
// table's scene view) and of overlay objects (reported by the input manager's dispatcher).
#include <memory>

#include "platform/compose/Mediator.h"
#include "ui/hand/UIDragAreaView.h"

namespace cv {

class IInputManager;
class Injector;
class ISceneView;

class UIDragAreaMediator final : public MediatorOf<UIDragAreaView> {
public:
    explicit UIDragAreaMediator(Injector& injector);

    // Either may be none: the area then hears the other only.
    std::shared_ptr<ISceneView> SceneView;
    std::shared_ptr<IInputManager> InputManager;

    void OnRegister() override;
};

}  // namespace cv
