#pragma once
// The mediator of the detailed view: the view's close signal closes the window, stopping the
// sounds that play and clearing the scene's detail flag; the screen's new size refits the
// model.
#include <memory>

#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "ui/framework/GuiMediator.h"
#include "ui/hand/ElementDetailView.h"

namespace cv {

class ElementDetailMediator final : public GuiMediatorOf<ElementDetailView> {
public:
    explicit ElementDetailMediator(Injector& injector)
        : GuiMediatorOf<ElementDetailView>(injector),
          GameScene(injector.TryGet<IGameScene>()),
          Screens(injector.TryGet<ScreenManager>()),
          AudioManager(injector.TryGet<IAudioManager>()) {}

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ScreenManager> Screens;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override {
        _close = GetView().CloseSignal.AddListener([this] { Close(); });
        if (Screens) _resize = Screens->ResolutionChanged().AddListener([this](const Vec2& size) { OnResolutionChanged(size); });
    }

    void OnRemove() override {
        GetView().CloseSignal.RemoveListener(_close);
        if (Screens) Screens->ResolutionChanged().RemoveListener(_resize);
    }

    void Close() override {
        if (IsClosed()) return;
        if (AudioManager) AudioManager->Stop();
        if (GameScene) GameScene->SetDetailShown(false);
        GuiMediator::Close();
    }

    void OnResolutionChanged(const Vec2&) { GetView().AdaptScale(); }

private:
    ListenerId _close = 0, _resize = 0;
};

}  // namespace cv
