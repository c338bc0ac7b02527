#pragma once
// The selection glow of an element: its selection mesh shows in the selecting seat's colour
// at full brightness (in hot-seat and solo play always in one yellow, so the players sharing
// the device do not read it as a seat), with an outline that gets relatively thinner on larger
// elements; the scene hears of the selection in the full-brightness colour.
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"

namespace cv {

class SceneElement;

class ElementSelectionView : public Component {
public:
    static constexpr Vec4 LocalPlayGlow{1.0f, 235.0f / 255, 4.0f / 255, 1.0f};
    static constexpr std::string_view GlowColorProperty = Shader::GlowColorProperty;
    static constexpr std::string_view OutlineProperty = Shader::OutlineProperty;

    virtual ElementSelectionView* Init(SceneElement& element);
    virtual void SetSelection(bool isSelected, const Vec4& color);
    bool IsSelected() const { return _isSelected; }

    // The colour with the same hue and saturation at full value, alpha 1 (black gives white).
    static Vec4 FullBrightness(const Vec4& color);

protected:
    virtual void Select(bool isSelected, const Vec4& color);
    // Null when missing or destroyed.
    SceneElement* Element() const { return _element.Get(); }

private:
    Handle<SceneElement> _element;
    bool _isSelected = false;
};

}  // namespace cv
