#pragma once
// Follows the table's real-time room connection (setup and game modes): the bad-connection
// panel on a disconnection, the services-unavailable case before the first connection, a
// count of the disconnections of the run, a health report for every reconnection outcome,
// and after a failed reconnection an alert that asks whether to try again or go back to the
// game page. A reconnection closes the reconnecting alerts but leaves a failed one open.
#include <cstdint>
#include <memory>
#include <string>

#include "model/events/EventProcessor.h"
#include "model/events/ModelEvents.h"

namespace cv {

class CloseBadConnectionSignal;
class IAnalytics;
class IConfig;
class ILocalSettingsProvider;
class IMobileAppManager;
class IWindowsManager;
class Injector;
class ShowAlertDialogSignal;
class ShowBadConnectionSignal;
class ShowServicesUnavailableSignal;

class ConnectionStateEventProcessor : public TypedEventProcessor<Model::ConnectionNotification> {
public:
    explicit ConnectionStateEventProcessor(Injector& injector);

    // The disconnections seen since the application started; one count for every instance.
    static int32_t ReconnectionCounter() { return _reconnectionCounter; }

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model::ConnectionNotification>>& e) override;

private:
    // The configured server's region, followed by "-" and the saved best region's when that
    // address is another.
    std::string RegionLabel() const;
    void Report(const std::string& prefix);
    void ShowReconnectAlert();
    void CloseAlerts();

    std::shared_ptr<ShowAlertDialogSignal> _showAlertSignal;
    Model* _domainModel;
    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<ShowServicesUnavailableSignal> _showServicesUnavailableSignal;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<ShowBadConnectionSignal> _showBadConnectionSignal;
    std::shared_ptr<CloseBadConnectionSignal> _closeBadConnectionSignal;
    std::shared_ptr<IMobileAppManager> _appManager;
    // The saved best region's address.
    std::shared_ptr<ILocalSettingsProvider> _preferences;

    std::string _region;
    static int32_t _reconnectionCounter;
};

}  // namespace cv
