/*
 * Turns each connection notification into signals, log lines and health reports. A disconnection
 * stores the region label and raises the count, and the outcome that comes later reads both, so
 * the order of notifications decides what a report says. The label belongs to one instance while
 * the count is shared by all of them. Analytics, the window manager, the app manager and the saved
 * settings may be absent, and each is checked where it is used.
 */
#include "app/events/ConnectionStateEventProcessor.h"

#include "app/AlertDialogData.h"
#include "app/IAlertDialog.h"
#include "app/IConfig.h"
#include "app/IMobileAppManager.h"
#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "model/Config.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "service/connection/PingCloudRegions.h"
#include "service/connection/ServerRegion.h"

namespace cv {

int32_t ConnectionStateEventProcessor::_reconnectionCounter = 0;

ConnectionStateEventProcessor::ConnectionStateEventProcessor(Injector& injector)
    : _showAlertSignal(SignalOf<ShowAlertDialogSignal>(injector)),
      _domainModel(injector.Get<Model>().get()),
      _windowManager(injector.TryGet<IWindowsManager>()),
      _showServicesUnavailableSignal(SignalOf<ShowServicesUnavailableSignal>(injector)),
      _config(injector.Get<IConfig>()),
      _analytics(injector.TryGet<IAnalytics>()),
      _showBadConnectionSignal(SignalOf<ShowBadConnectionSignal>(injector)),
      _closeBadConnectionSignal(SignalOf<CloseBadConnectionSignal>(injector)),
      _appManager(injector.TryGet<IMobileAppManager>()),
      _preferences(injector.TryGet<ILocalSettingsProvider>()) {}

bool ConnectionStateEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model::ConnectionNotification>>& e) {
    if (!e) return true;
    using Notification = Model::ConnectionNotification;
    switch (e->Args()) {
        case Notification::Disconnected:
            // Sent in addition to the bad-connection signal below, not in its place.
            if (_config->FirstConnect()) _showServicesUnavailableSignal->Dispatch();
            // Kept in the member so that the later outcome report carries the label of this
            // disconnection, even if the saved or configured address changes meanwhile.
            _region = RegionLabel();
            ++_reconnectionCounter;
            Log::Warn("Photon: Disconnect-" + std::to_string(_reconnectionCounter) + "-" + _region);
            _showBadConnectionSignal->Dispatch();
            break;
        case Notification::Connected: _config->ResetConnectStatus(); break;
        case Notification::ReconnectFailed:
            Report("Failed-Reconnect-");
            ShowReconnectAlert();
            break;
        case Notification::Reconnected:
            Report("Reconnect-");
            CloseAlerts();
            break;
        case Notification::ReconnectedLite:
            Report("Lite-Reconnect-");
            CloseAlerts();
            break;
    }
    return true;
}

// The addresses are compared, not the regions. If the configured address maps to "eu" and a
// different saved one to "us", the label is "eu-us"; with no saved address, or the same one, it is
// just "eu".
std::string ConnectionStateEventProcessor::RegionLabel() const {
    const std::string saved = _preferences ? _preferences->GetString(PingCloudRegions::PlayerPrefsKey) : std::string();
    const std::string& configured = Config::Instance().PhotonAddress();
    std::string region = ServerRegion::FromAddress(configured);
    if (!saved.empty() && saved != configured) region += "-" + ServerRegion::FromAddress(saved);
    return region;
}

// With the prefix "Reconnect-", a count of 2 and the region "eu" the label is "Reconnect-2-eu".
// The count is not reset by a recovery, so it numbers the disconnections of the whole run. The log
// line is written even without analytics.
void ConnectionStateEventProcessor::Report(const std::string& prefix) {
    const std::string label = prefix + std::to_string(_reconnectionCounter) + "-" + _region;
    if (_analytics) _analytics->SendHealth("Play", label);
    Log::Warn("Photon: " + label);
}

void ConnectionStateEventProcessor::ShowReconnectAlert() {
    // Both signals are made anew for each alert, so listeners of an earlier alert do not pile up
    // on them.
    auto reconnect = std::make_shared<Signal<>>();
    auto exit = std::make_shared<Signal<>>();
    Model* model = _domainModel;
    // The listeners capture the model and the app manager instead of this, so a button still works
    // if the processor is gone by then. The model is a raw pointer and has to outlive the alert.
    reconnect->AddListener([model] {
        Log::Local(LogLevel::Debug, ">>> LOST CONNECTION DIALOG: RECONNECT");
        model->Reconnect();
    });
    exit->AddListener([appManager = _appManager] {
        if (appManager) appManager->ShowGamePage();
        else Log::Warn("No shell: the table stays open after the lost connection");
        Log::Local(LogLevel::Debug, ">>> LOST CONNECTION DIALOG: EXIT TO GAME PAGE");
    });
    _showAlertSignal->Dispatch(
        std::make_shared<AlertDialogData>(AlertDialogs::ClientReconnectFailed, reconnect, exit, std::any{}, true));
}

void ConnectionStateEventProcessor::CloseAlerts() {
    if (_windowManager) {
        for (const auto& window : _windowManager->GetOpened(GUIElements::MobileAlertDialog)) {
            // A null window, or one without an alert component, is passed over.
            auto alert = window ? window->GetComponent<IAlertDialog>() : nullptr;
            if (alert && alert->AlertKind() == AlertDialogs::ClientReconnecting) alert->Close();
        }
    }
    // Sent even when no alert was open or there is no window manager, because the bad-connection
    // panel is raised by its own signal.
    _closeBadConnectionSignal->Dispatch();
}

}  // namespace cv
