#pragma once
// A picture counter on the table: its value is the index of the slide it shows. A counter
// without slides has no picture to show and takes no value.
#include <cstdint>
#include <memory>

#include "scene/elements/ISceneCounter.h"
#include "scene/elements/SceneElement.h"

namespace cv {

class PictureCounter;
class PictureCounterView;

class ScenePictureCounter final : public SceneElement, public ISceneCounter {
public:
    bool InitElement(std::shared_ptr<Element> element, IGameScene* scene) override;

    // Sets the slide (wrapped into the slides' range by the model) and shows it at once.
    void SetValue(int32_t value) override;
    int32_t Value() const override;
    void SyncValueFromModel(bool animated) override;
    float FontSize() const;

private:
    PictureCounterView* View() const;

    std::shared_ptr<PictureCounter> _domainCounter;
};

}  // namespace cv
