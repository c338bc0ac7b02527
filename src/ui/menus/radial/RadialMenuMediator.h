#pragma once
// The radial menu's mediator: a confirmation unlocks the table camera (the builder locked it
// when it opened the menu) and closes the window; the view's sound requests go to the audio
// manager, and the local cursor shows that a segment is selected. The camera is unlocked only
// when the builder locked it for this menu, once, also when the window goes another way.
#include <memory>

#include "platform/compose/Signal.h"
#include "ui/framework/GuiMediator.h"
#include "ui/menus/radial/RadialMenuView.h"

namespace cv {

class IAudioManager;
class IGameScene;
class ILocalCursor;

class RadialMenuMediator final : public GuiMediatorOf<RadialMenuView> {
public:
    explicit RadialMenuMediator(Injector& injector);

    // Each may be none.
    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<ILocalCursor> LocalCursor;

    void OnRegister() override;
    void OnRemove() override;

private:
    void OnClose();
    void UnlockCamera();

    ListenerId _close = 0, _sound = 0, _select = 0;
    bool _registered = false;
};

}  // namespace cv
