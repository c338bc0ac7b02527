#pragma once
// A text drawn in the 3D scene on its object (a counter's number): the text, its font size in
// points and how it is laid out and drawn. The null back end keeps it as data; the GL back end
// will draw its glyphs with the overlay's text drawing. The text is shown as it stands: no
// colour mark-up is read from it. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class WorldTextLabel final : public Component {
public:
    WorldTextLabel() = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int32_t FontSize() const { return _fontSize; }
    void SetFontSize(int32_t size) { _fontSize = size; }
    const Vec4& Color() const { return _color; }
    void SetColor(const Vec4& color) { _color = color; }

    // The label grows and shrinks with its text instead of fitting a fixed box.
    bool ResizeFreely() const { return _resizeFreely; }
    void SetResizeFreely(bool value) { _resizeFreely = value; }
    bool Centered() const { return _centered; }
    void SetCentered(bool value) { _centered = value; }
    bool Outline() const { return _outline; }
    void SetOutline(bool value) { _outline = value; }
    // A vertical colour gradient over the glyphs.
    bool Gradient() const { return _gradient; }
    void SetGradient(bool value) { _gradient = value; }
    // Whether the glyphs are drawn again at the shown size when the label is scaled down.
    bool KeepCrispWhenShrunk() const { return _keepCrisp; }
    void SetKeepCrispWhenShrunk(bool value) { _keepCrisp = value; }

private:
    std::string _text;
    int32_t _fontSize = 16;
    Vec4 _color{1};
    bool _resizeFreely = false;
    bool _centered = false;
    bool _outline = false;
    bool _gradient = false;
    bool _keepCrisp = true;
};

}  // namespace cv
