/*
 * Finds or builds the scene's receiver object, links it with this service by weak pointers both
 * ways, and relays quit and abandon calls. AbandonGameParty reaches a view only after Init;
 * QuitApp needs none.
 */
#include "app/host/ApplicationReceiverService.h"

#include "app/host/ApplicationReceiverView.h"
#include "app/signals/SignalOf.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"

namespace cv {

ApplicationReceiverService::ApplicationReceiverService(Injector& injector)
    : ApplicationReceiverService(injector.Get<Model>().get(), SignalOf<ApplicationQuitSignal>(injector)) {}

void ApplicationReceiverService::QuitApp() {
    Log::Info("QuitApp from SendMessage");
    if (_applicationQuit) _applicationQuit->Dispatch();
    if (_domainModel && _domainModel->CurrentPlayer()) _domainModel->CurrentPlayer()->QuitApp();
}

void ApplicationReceiverService::Init() {
    auto receiver = Scene::Current().Find(ApplicationReceiverView::ObjectName);
    if (!receiver) {
        // Registered first, because Instantiate looks the template up by this name.
        ApplicationReceiverView::RegisterTemplate();
        receiver = Templates::Instantiate(ApplicationReceiverView::ObjectName);
    }
    if (!receiver) {
        Log::Error("The application receiver could not be made");
        return;
    }
    // Sets the name Find searches for, so a later Init in the same scene can reuse this object.
    receiver->SetName(ApplicationReceiverView::ObjectName);
    auto view = receiver->GetComponent<ApplicationReceiverView>();
    if (!view) view = receiver->AddComponent<ApplicationReceiverView>();
    // Needs the service to be owned by a shared_ptr; otherwise the view gets an empty pointer and
    // drops the quit.
    view->SetService(weak_from_this());
    _view = view;
}

void ApplicationReceiverService::AbandonGameParty() {
    if (auto view = _view.lock()) view->AbandonGameParty();
}

}  // namespace cv
