/*
 * Runs a coroutine that wakes at a fixed interval, adds up play time and reports it after a set
 * number of wakes. Track calls Check and Check calls Report, with _checks and _counted carrying
 * the state between wakes.
 */
#include "app/modes/GameTimer.h"

#include "base/EnumNames.h"
#include "model/ClientPlatformType.h"
#include "model/Config.h"
#include "core/IRoutineRunner.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"

namespace cv {

GameTimer::GameTimer(Injector& injector)
    : _model(injector.Get<Model>().get()), _routineRunner(injector.Get<IRoutineRunner>()) {}

void GameTimer::Init() {
    if (_started) return;
    _started = true;
    _routineRunner->StartCoroutine(Track(weak_from_this()));
}

Routine GameTimer::Track(std::weak_ptr<GameTimer> self) {
    while (true) {
        co_yield Wait::Seconds(CheckSeconds);
        // Locked only after the wait, so the sleeping coroutine does not keep the timer alive and
        // ends at the first wake after it is gone.
        auto timer = self.lock();
        if (!timer) co_return;
        timer->Check();
    }
}

void GameTimer::Check() {
    const auto& player = _model->CurrentPlayer();
    if (_model->ContentId() && player && player->Id() > 0) _counted += CheckSeconds;
    // Every check advances this, counted or not: ten fully counted checks give 50 s, reported as
    // 50 / 60, about 0.83 minutes.
    if (++_checks < ChecksPerReport) return;
    _checks = 0;
    Report();
}

void GameTimer::Report() {
    const auto& player = _model->CurrentPlayer();
    if (_counted <= 0 || !_model->ContentId() || !player) return;
    auto request = std::make_shared<ApiExtension::TrackTimeRequest>();
    request->Users.push_back({player->Id(), _counted / 60.0, EnumName(Config::Instance().Platform())});
    _counted = 0;
    if (auto client = ApiExtension::TrackTime(*_model->ContentId(), request)) client->Execute();
}

}  // namespace cv
