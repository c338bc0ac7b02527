/*
 * Finds the overlay's render queue and writes a higher one to the object's material, at the start
 * or again on each update.
 */
#include "scene/view/RenderHelper.h"

#include <algorithm>

#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace cv {

void RenderHelper::Start() { Apply(); }

void RenderHelper::Update() {
    if (!RunOnce) Apply();
}

void RenderHelper::Apply() {
    const auto& calls = OverlayDrawList::ActiveDrawCalls();
    if (const ClipPanel* panel = TargetPanel.Get()) {
        auto first = std::find_if(calls.begin(), calls.end(), [panel](const auto& call) { return call.Panel == panel; });
        if (first != calls.end()) _renderQueue = first->FinalRenderQueue;
    } else {
        // Starts from the value found last, so with no active calls it stays 3000 at first. Calls
        // at 3005 and 3010 give 3010, and a Displacement of 2 then makes 3013 before the clamp.
        for (const auto& call : calls) _renderQueue = std::max(_renderQueue, call.FinalRenderQueue);
    }
    auto renderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (renderer) renderer->GetMaterial()->SetRenderQueue(std::clamp(Displacement + _renderQueue + 1, 0, Shader::MaxQueue));
}

}  // namespace cv
