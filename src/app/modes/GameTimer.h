#pragma once
// The play-time tracker in its least form: once started it checks every 5 s whether the
// local player is at a table and counts those seconds, and every 50 s reports the counted
// minutes for the table through the web API ("tracktime", under the client's platform
// name), then counts afresh. Nothing is
// sent for a check without a table or a signed-in player. Main thread only.
#include <cstdint>
#include <memory>

#include "app/modes/IGameTimer.h"
#include "engine/runtime/Routine.h"

namespace cv {

class IRoutineRunner;
class Injector;
class Model;

class GameTimer final : public IGameTimer, public std::enable_shared_from_this<GameTimer> {
public:
    static constexpr float CheckSeconds = 5;
    static constexpr int32_t ChecksPerReport = 10;

    explicit GameTimer(Injector& injector);
    void Init() override;

    // Counted and not yet reported.
    double CountedSeconds() const { return _counted; }

private:
    static Routine Track(std::weak_ptr<GameTimer> self);
    void Check();
    void Report();

    Model* _model;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    bool _started = false;
    int32_t _checks = 0;
    double _counted = 0;
};

}  // namespace cv
