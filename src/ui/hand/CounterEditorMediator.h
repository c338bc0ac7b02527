#pragma once
// The mediator of a counter editor (of views of class V): while the editor is open the table
// camera is locked (given back however the editor goes), the screen's new size refits the
// picture and each change plays its sound. Closing writes the edited value through the
// counter's value command, also when it did not change, then clears the scene's detail flag
// and closes the window.
#include <memory>

#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "model/elements/Counter.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

template <class V>
class CounterEditorMediator : public GuiMediatorOf<V> {
public:
    explicit CounterEditorMediator(Injector& injector)
        : GuiMediatorOf<V>(injector),
          GameScene(injector.TryGet<IGameScene>()),
          Screens(injector.TryGet<ScreenManager>()),
          AudioManager(injector.TryGet<IAudioManager>()) {}

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ScreenManager> Screens;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override {
        auto& view = this->GetView();
        _close = view.CloseSignal.AddListener([this] { Close(); });
        if (Screens) _resize = Screens->ResolutionChanged().AddListener([this](const Vec2& size) { OnResolutionChanged(size); });
        _sound = view.PlayValueChangeSoundSignal.AddListener([this](SystemSounds sound) {
            if (AudioManager) AudioManager->PlaySystemSound(sound);
        });
        if (auto* camera = GameScene ? GameScene->Camera() : nullptr) {
            camera->Lock();
            _cameraLocked = true;
        }
    }

    void OnRemove() override {
        if (_cameraLocked) {
            if (auto* camera = GameScene ? GameScene->Camera() : nullptr) camera->Unlock();
            _cameraLocked = false;
        }
        auto& view = this->GetView();
        view.CloseSignal.RemoveListener(_close);
        if (Screens) Screens->ResolutionChanged().RemoveListener(_resize);
        view.PlayValueChangeSoundSignal.RemoveListener(_sound);
    }

    void Close() override {
        if (this->IsClosed()) return;
        if (AudioManager) AudioManager->Stop();
        if (auto counter = this->GetView().ValueTarget()) counter->SetValue(this->GetView().CurrentValue);
        if (GameScene) GameScene->SetDetailShown(false);
        GuiMediator::Close();
    }

    void OnResolutionChanged(const Vec2&) { this->GetView().AdaptScale(); }

private:
    ListenerId _close = 0, _resize = 0, _sound = 0;
    bool _cameraLocked = false;
};

}  // namespace cv
