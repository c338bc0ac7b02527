#pragma once
// The rule-book viewer's mediator: its close signal closes it (with the click, and the scene
// no longer showing a detail); a change of resolution scales the pages to the new width.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/menu/GameRulesView.h"

namespace cv {

class IAudioManager;
class IGameScene;
class ScreenManager;

class GameRulesMediator final : public GuiMediatorOf<GameRulesView> {
public:
    explicit GameRulesMediator(Injector& injector);

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<cv::ScreenManager> ScreenManager;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override;
    void OnRemove() override;
    void Close() override;
    void OnResolutionChanged(const Vec2& newSize) { GetView().Adapt(); }

private:
    ListenerId _close = 0, _resolution = 0;
};

}  // namespace cv
