#include "ui/menus/SimpleMenuElement.h"

#include "app/AudioService.h"
#include "core/audio/IAudioManager.h"

namespace cv {

SimpleMenuElement::SimpleMenuElement(std::string textId, bool isHighlighted)
    : MenuElemenetBase(std::move(textId), isHighlighted) {
    // Its own signal, so `this` lives as long as the listener.
    SelectSignal.AddListener([this] { OnSelectSignal(); });
}

void SimpleMenuElement::OnSelectSignal() {
    if (auto service = AudioService::Instance())
        if (auto audio = service->AudioManager()) audio->PlaySystemSound(SystemSounds::Click);
    OnSelect.Dispatch();
    CloseMenuSignal().Dispatch();
}

}  // namespace cv
