#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class IOneShotTimer;

// A restart asked of the room's master (code 39, reliable, to the others): {100: the sender's
// local time in ticks (int64), 20: the sender's player id (int)}. The master restarts for a
// seated sender unless a restart of its own is running; a sender without a seat makes the
// receiver reload its table.
//
// The guard window: a master that restarts ignores further restarts for 3 s. The window is
// ended by a one-shot timer whose callback runs on the timer's thread and touches nothing but
// the log and the atomic flag. The timer is stopped and joined when the instance goes (or at
// Shutdown), so no callback outlives it. Peers are not trusted: key 20 must be the sender.
class RestartGamePartyNotification : public INotificationHandler {
public:
    static constexpr int kGuardWindowMs = 3000;

    static const std::shared_ptr<RestartGamePartyNotification>& Instance();

    RestartGamePartyNotification();
    ~RestartGamePartyNotification() override;

    // A restart is running on this client (the guard window is open).
    bool InProcess() const { return _inProcess.load(); }
    // Opens the guard window.
    void StartProcessTimer();
    // Replaces the window's timer (the old one is stopped first); null keeps the current one.
    void SetTimer(std::shared_ptr<IOneShotTimer> timer);
    // Stops and joins the timer; the window closes.
    void Shutdown();

    // Asks the master; nothing without a model or a connection.
    void Notify(Model* model);

    uint8_t Notification() const override { return Byte(NotificationCode::RestartGame); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;

private:
    std::atomic<bool> _inProcess{false};
    std::shared_ptr<IOneShotTimer> _timer;
};

}  // namespace cv
