#pragma once
// The editor of a numeric counter: the element enlarged, the value being edited, its change
// against the value at opening, and buttons and keys that step it by 1, 10 and 100 (ten
// times as much while Shift is held), within -9999 to 9999.
//
// Judgements kept here:
//   - The label's scale guards its zero sizes: a first atlas without a sprite, a sprite or
//     bounding box without height, give the scale 1 (logged).
// Main thread only.
#include <cstdint>
#include <memory>

#include "ui/hand/CounterEditorView.h"

namespace cv {

class Label;

class CounterPanelView : public CounterEditorView {
public:
    std::weak_ptr<Button> MinusBtn, Minus10Btn, Minus100Btn;
    std::weak_ptr<Button> PlusBtn, Plus10Btn, Plus100Btn;
    std::weak_ptr<Label> CurrentValueLabel;
    std::weak_ptr<Label> DiffLabel;

    static constexpr int32_t DescreteStep = 1;
    static constexpr int32_t DescreteStep2 = 10;
    static constexpr int32_t DescreteStep3 = 100;
    static constexpr int32_t MaxValue = 9999;

    // The scene object's counter element (its value command writes the value and shows it);
    // none when the scene object given to Init shows no numeric counter.
    std::shared_ptr<Counter> ElementCounter;

    void Init(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IInputManager> input, int32_t face,
              std::shared_ptr<SceneElement> counter, std::shared_ptr<Texture2D> targeTexture, std::shared_ptr<Mesh> targetMesh,
              const Vec3& bounding) override;
    void AdaptScale() override;
    void AdaptFontSize() override;
    void BindButtons();
    void UpdateLabels();
    void ChangeValue(int32_t value) override;
    std::shared_ptr<Counter> ValueTarget() const override { return ElementCounter; }
    float LabelScale() const { return _scale; }

private:
    float _scale = 1;
};

}  // namespace cv
