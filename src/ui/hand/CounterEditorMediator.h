#pragma once
// The mediator of a counter editor (of views of class V): while the editor is open the table
// camera is locked (given back however the editor goes) and each change plays its sound.
// Closing writes the edited value through the counter's value command, also when it did not
// change, then clears the scene's detail flag and closes the window.
#include "model/elements/Counter.h"
#include "scene/ISceneCamera.h"
#include "ui/hand/ElementPopupMediator.h"

namespace cv {

template <class V>
class CounterEditorMediator : public ElementPopupMediator<V> {
public:
    using ElementPopupMediator<V>::ElementPopupMediator;

    void OnRegister() override {
        ElementPopupMediator<V>::OnRegister();
        _sound = this->GetView().PlayValueChangeSoundSignal.AddListener([this](SystemSounds sound) {
            if (this->AudioManager) this->AudioManager->PlaySystemSound(sound);
        });
        if (auto* camera = this->GameScene ? this->GameScene->Camera() : nullptr) {
            camera->Lock();
            _cameraLocked = true;
        }
    }

    void OnRemove() override {
        if (_cameraLocked) {
            if (auto* camera = this->GameScene ? this->GameScene->Camera() : nullptr) camera->Unlock();
            _cameraLocked = false;
        }
        this->GetView().PlayValueChangeSoundSignal.RemoveListener(_sound);
        ElementPopupMediator<V>::OnRemove();
    }

protected:
    void Apply() override {
        if (auto counter = this->GetView().ValueTarget()) counter->SetValue(this->GetView().CurrentValue);
    }

private:
    ListenerId _sound = 0;
    bool _cameraLocked = false;
};

}  // namespace cv
