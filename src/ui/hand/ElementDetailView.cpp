/*
 * Shows one element enlarged and asks to be closed on a key or mouse press. Init keeps the
 * manifest and bounding size because AdaptScale needs them again when the mediator reports a new
 * resolution. The view does not close itself; it dispatches CloseSignal and the mediator closes
 * the window.
 */
#include "ui/hand/ElementDetailView.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "model/elements/Element.h"
#include "scene/elements/SceneElement.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/hand/ElementNames.h"

namespace cv {

void ElementDetailView::Init(std::shared_ptr<IResourceManager>, std::shared_ptr<IInputManager> input, int32_t face,
                             std::shared_ptr<SceneElement> sceneElement, std::shared_ptr<Texture2D> targeTexture,
                             std::shared_ptr<Mesh> targetMesh, const Vec3& bounding) {
    auto element = sceneElement ? sceneElement->DomainElement() : nullptr;
    // A missing element or manifest is not fatal: the model is still shown and the keys are still
    // bound.
    _manifestInfo = element ? element->Manifest() : nullptr;
    if (!_manifestInfo) Log::Warn("Element {0} has no manifest to fit its detail to", ElementNames::Of(sceneElement.get()));
    _bounding = bounding;
    _input = std::move(input);
    ShowModel(targeTexture, targetMesh, face);
    AdaptScale();
    if (auto listener = Listener.lock()) {
        // Not bound to the pointer: a press anywhere closes the view.
        for (KeyCode key : {KeyCode::Space, KeyCode::Mouse0, KeyCode::Mouse1})
            listener->AddListener(key, [this] { CloseSignal.Dispatch(); }, KeyState::Down, false);
    }
}

void ElementDetailView::AdaptScale() {
    if (_manifestInfo) SetModelZoom(OverlayUiHelper::GetDetailZoomScale(*_manifestInfo, RenderCamera::PixelPerfect, _bounding));
}

void ElementDetailView::ShowLoading(bool isVisible) {
    // The stub is optional: without one the call does nothing.
    if (auto stub = LoadingStub.lock()) stub->SetActive(isVisible);
}

}  // namespace cv
