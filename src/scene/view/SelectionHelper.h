#pragma once
// The table camera's selection effect. The phone client shows selection by each element's
// own glow, so the camera keeps no effect: adding and removing elements change nothing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class SceneElement;

class SelectionHelper final : public Component {
public:
    void AddToSelection(const Vec4&, SceneElement&) {}
    void RemoveFromSelection(SceneElement&) {}
    // The blur shader of the effect, as the camera's template names it.
    const std::string& GetSelectionBlurShader() const { return _selectionBlurShader; }
    void SetSelectionBlurShader(std::string shader) { _selectionBlurShader = std::move(shader); }

private:
    std::string _selectionBlurShader;
};

}  // namespace cv
