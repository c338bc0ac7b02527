#pragma once
// Which processor the start command of a client mode subscribes to which model event, level
// by level, in the order of the calls. A row whose processor is not built yet has no getter
// and is skipped, so the rows without one show what is still to wire.
#include <memory>
#include <string>
#include <vector>

namespace cv {

class EventProcessor;
class Injector;

struct SubscriptionRow {
    const char* Event;
    const char* Processor;
    // Null while the processor's class is not built.
    std::shared_ptr<EventProcessor> (*Get)(Injector& injector);
};

class ModeSubscriptions {
public:
    // Every mode.
    static const std::vector<SubscriptionRow>& Base();
    // Setup and the game modes, after the base level.
    static const std::vector<SubscriptionRow>& SetupAndGame();
    // The game modes (Game, Demo, DemoGame), after the two above.
    static const std::vector<SubscriptionRow>& Game();
    // Setup, after the first two.
    static const std::vector<SubscriptionRow>& Setup();
    // "Event -> Processor" of the rows still without a processor, in order, over every level.
    static std::vector<std::string> Unbound();
};

}  // namespace cv
