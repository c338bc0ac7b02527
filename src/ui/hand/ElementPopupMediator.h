#pragma once
// What the mediators of the element popups (views of class V) share: the view's close signal
// closes the window, stopping the sounds that play and clearing the scene's detail flag, and
// the screen's new size refits the model. A popup that writes something on closing does it in
// Apply, before the flag is cleared.
#include <memory>

#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

template <class V>
class ElementPopupMediator : public GuiMediatorOf<V> {
public:
    explicit ElementPopupMediator(Injector& injector)
        : GuiMediatorOf<V>(injector),
          GameScene(injector.TryGet<IGameScene>()),
          Screens(injector.TryGet<ScreenManager>()),
          AudioManager(injector.TryGet<IAudioManager>()) {}

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ScreenManager> Screens;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override {
        _close = this->GetView().CloseSignal.AddListener([this] { Close(); });
        if (Screens) _resize = Screens->ResolutionChanged().AddListener([this](const Vec2& size) { OnResolutionChanged(size); });
    }

    void OnRemove() override {
        this->GetView().CloseSignal.RemoveListener(_close);
        if (Screens) Screens->ResolutionChanged().RemoveListener(_resize);
    }

    void Close() override {
        if (this->IsClosed()) return;
        if (AudioManager) AudioManager->Stop();
        Apply();
        if (GameScene) GameScene->SetDetailShown(false);
        GuiMediator::Close();
    }

    void OnResolutionChanged(const Vec2&) { this->GetView().AdaptScale(); }

protected:
    virtual void Apply() {}

private:
    ListenerId _close = 0, _resize = 0;
};

}  // namespace cv
