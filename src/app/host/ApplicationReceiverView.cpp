/*
 * Forwards the engine's quit callback to the service while that still lives, and registers the
 * template from which the receiver object is built.
 */
#include "app/host/ApplicationReceiverView.h"

#include "app/host/IApplicationReceiverService.h"
#include "base/Log.h"
#include "engine/scene/Templates.h"

namespace cv {

void ApplicationReceiverView::AbandonGameParty() { Log::Debug("AbandonGameParty: no host call on the phone"); }

void ApplicationReceiverView::OnApplicationQuit() {
    if (auto service = _service.lock()) service->QuitApp();
}

void ApplicationReceiverView::RegisterTemplate() {
    // The kind and the template are tested separately, so a repeated call registers neither twice.
    if (!Templates::HasKind("ApplicationReceiverView")) Templates::RegisterKind<ApplicationReceiverView>("ApplicationReceiverView");
    if (Templates::Has(ObjectName)) return;
    ObjectTemplate receiver;
    receiver.Name = ObjectName;
    receiver.Components.push_back(ComponentTemplate{"ApplicationReceiverView", {}});
    Templates::Register(ObjectName, std::move(receiver));
}

}  // namespace cv
