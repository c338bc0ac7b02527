#pragma once
// A text drawn in the 3D scene on its object (a counter's number): the text, its font size in
// points and how it is laid out and drawn. Its glyphs (the overlay's text layout and font)
// make a mesh in the label's x-y plane, a point being a hundredth of a unit, readable from the
// label's -z side with its +y up, centred on the object or starting at it; a real back end draws
// it blended over the scene in the label's colour, the null one keeps the label as data. The
// text is shown as it stands: no colour mark-up is read from it. Outline, gradient and
// crispness are kept as settings; the glyphs are drawn plain. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/EnabledSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Material;
class Mesh;
class Texture2D;

class WorldTextLabel final : public Component, public EnabledEntry {
public:
    // World units per point of the font size.
    static constexpr float UnitsPerPoint = 0.01f;
    // The client's shader of world texts: unlit, blended.
    static constexpr std::string_view TextShaderName = "Corvana/World Text";

    WorldTextLabel() = default;

    // The labels enabled on active objects, in the order they were enabled.
    static const std::vector<WorldTextLabel*>& AllEnabled();
    // The mesh of the text now (made again when the text, its size, colour or centring, or
    // the font's atlas, changed) and the material that draws it; null for an empty text or
    // without the client's font.
    const std::shared_ptr<cv::Mesh>& UpdateTextMesh();
    const std::shared_ptr<cv::Material>& TextMaterial() const { return _material; }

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the mesh was made from.
    struct Made {
        std::string Text;
        int32_t FontSize = 0;
        bool Centered = false;
        std::shared_ptr<Texture2D> Atlas;
        uint64_t Generation = 0;
    };

    std::shared_ptr<cv::Mesh> _mesh;
    std::shared_ptr<cv::Material> _material;
    Made _made;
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
