#pragma once
// The editor of a picture counter: the element enlarged showing the slide being edited, the
// slide's name, and buttons, keys and the wheel that go to the next or the previous slide,
// after the last the first and before the first the last.
//
// Judgements kept here:
//   - A step wraps with a true modulo, so a wheel step larger than the slides still lands on
//     a slide (the one the counter will show).
//   - A counter without slides ignores the buttons and keys and writes nothing on close.
// Main thread only.
#include <cstdint>
#include <memory>

#include "ui/hand/CounterEditorView.h"

namespace cv {

class Label;
class PictureCounter;

class PictureCounterPanelView : public CounterEditorView {
public:
    std::weak_ptr<Button> MinusBtn, PlusBtn;
    std::weak_ptr<Label> CurrentValueLabel;

    static constexpr int32_t DescreteStep = 1;

    // The scene object's picture counter; none when it shows none.
    std::shared_ptr<PictureCounter> DomainCounter;

    void Init(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IInputManager> input, int32_t face,
              std::shared_ptr<SceneElement> counter, std::shared_ptr<Texture2D> targeTexture, std::shared_ptr<Mesh> targetMesh,
              const Vec3& bounding) override;
    void AdaptScale() override;
    void AdaptFontSize() override;
    void BindButtons();
    void UpdateButtons() {}
    void UpdateLabels();
    void UpdateTexture();
    void ChangeValue(int32_t value) override;
    std::shared_ptr<Counter> ValueTarget() const override;
    int32_t MaxValue() const { return _maxValue; }

private:
    int32_t _maxValue = 9999;
    std::shared_ptr<IResourceManager> _resources;
};

}  // namespace cv
