/*
 * Keeps the slide a picture counter shows in step with the index in its model. InitElement caches
 * the model under its counter type; setting and syncing then read the index back through Value()
 * and hand it to the view.
 */
#include "scene/elements/ScenePictureCounter.h"

#include "model/elements/PictureCounter.h"
#include "scene/elements/PictureCounterView.h"
#include "service/records/ManifestInfo.h"

namespace cv {

bool ScenePictureCounter::InitElement(std::shared_ptr<Element> element, IGameScene* scene) {
    const bool built = SceneElement::InitElement(std::move(element), scene);
    _domainCounter = std::dynamic_pointer_cast<PictureCounter>(DomainElement());
    // Must follow the cast above, since it does nothing without _domainCounter.
    SyncValueFromModel(false);
    return built;
}

PictureCounterView* ScenePictureCounter::View() const {
    return dynamic_cast<PictureCounterView*>(SceneElement::View());
}

int32_t ScenePictureCounter::Value() const { return _domainCounter ? _domainCounter->Index() : 0; }

float ScenePictureCounter::FontSize() const {
    return _domainCounter && _domainCounter->Manifest() ? _domainCounter->Manifest()->CounterFontSize : 0;
}

void ScenePictureCounter::SetValue(int32_t value) {
    auto* view = View();
    // Without slides no value can be wrapped into range, and there is no picture to show.
    if (!_domainCounter || !view || _domainCounter->Count() <= 0) return;
    _domainCounter->SetValue(value);
    // Passes Value() rather than the argument, because the model may have wrapped it.
    view->SetValue(Value(), false);
}

void ScenePictureCounter::SyncValueFromModel(bool animated) {
    if (!_domainCounter) return;
    if (auto* view = View()) view->SetValue(Value(), animated);
}

}  // namespace cv
