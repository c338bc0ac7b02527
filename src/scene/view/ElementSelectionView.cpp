/*
 * Records a selection request and turns it into a glow: the colour is scaled to full brightness,
 * the selection material takes glow and outline, then the mesh is shown, while deselecting merely
 * hides the mesh.
 */
#include "scene/view/ElementSelectionView.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "model/Config.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"

namespace cv {

ElementSelectionView* ElementSelectionView::Init(SceneElement& element) {
    _element = Handle<SceneElement>(element);
    _isSelected = false;
    return this;
}

void ElementSelectionView::SetSelection(bool isSelected, const Vec4& color) {
    _isSelected = isSelected;
    Select(isSelected, color);
}

Vec4 ElementSelectionView::FullBrightness(const Vec4& color) {
    // Raising an HSV colour's value to 1 keeps hue and saturation: every channel scales by
    // 1 / max. Black has no hue and no saturation, so it becomes white.
    const float value = std::max({color.r, color.g, color.b});
    // Written as a negation so that a NaN maximum also ends here instead of being divided by.
    // Otherwise (0.2, 0.4, 0.1) has the maximum 0.4 and becomes (0.5, 1, 0.25).
    if (!(value > 0)) return Vec4(1);
    return Vec4(color.r / value, color.g / value, color.b / value, 1);
}

void ElementSelectionView::Select(bool isSelected, const Vec4& color) {
    auto* element = Element();
    auto* view = element ? element->View() : nullptr;
    Transform* mesh = view ? view->SelectionMesh() : nullptr;
    if (!isSelected) {
        if (mesh) mesh->GetGameObject()->SetActive(false);
        return;
    }
    const Vec4 bright = FullBrightness(color);
    const Vec4 glow = Config::Instance().PlayMode() == PlayMode::Online ? bright : LocalPlayGlow;
    if (view) {
        if (const auto& material = view->SelectionMaterial()) {
            material->SetColor(GlowColorProperty, glow);
            // The clamp rules out a division by zero for empty bounds and limits the width: a
            // length of 10 gives 0.05, lengths up to 1 give 0.5, lengths from 200 up give 0.0025.
            material->SetFloat(OutlineProperty, 0.5f / std::clamp(glm::length(view->Bounds()), 1.0f, 200.0f));
        }
    }
    if (mesh) mesh->GetGameObject()->SetActive(true);
    element->SelectElement(bright);
}

}  // namespace cv
