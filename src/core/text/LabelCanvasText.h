#pragma once
// The overlay's label seen as a canvas text whose font size the font resizer scales (the
// engine's widgets know nothing of the client's interfaces).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/ICanvasText.h"
#include "engine/overlay/Label.h"

namespace cv {

class GameObject;

class LabelCanvasText final : public ICanvasText {
public:
    explicit LabelCanvasText(std::shared_ptr<Label> label) : _label(std::move(label)) {}
    int32_t FontSize() const override { return _label->FontSize(); }
    void SetFontSize(int32_t size) override { _label->SetFontSize(size); }

    // The canvas texts and the labels of the object, with its descendants' (hidden ones too)
    // when asked.
    static std::vector<std::shared_ptr<ICanvasText>> Collect(const GameObject& object, bool recurse);

private:
    std::shared_ptr<Label> _label;
};

}  // namespace cv
