#pragma once
// One template for the model's events: the event's name, its argument type, the parameter
// name reported when a null argument is refused, and whether the constructor takes the
// initiating player. Model::Events (ModelEvents.h) names each event as one alias of it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "base/Errors.h"
#include "model/events/Event.h"

namespace cv {

// The parameter name an event reports when it refuses a null (or empty) argument; the empty
// name means the event accepts any argument.
template <std::size_t N>
struct EventParam {
    constexpr EventParam(const char (&text)[N]) { std::copy_n(text, N, Text); }
    constexpr bool Checked() const { return N > 1; }
    char Text[N];
};

// Whether an event's constructor takes the player whose action caused it.
enum class EventInitiator { Optional, None };

template <const std::string_view& TName, class TArgs, EventParam TParam = EventParam(""),
          EventInitiator TInitiator = EventInitiator::Optional>
class ModelEvent : public EventOf<TArgs> {
public:
    explicit ModelEvent(TArgs args, std::shared_ptr<Player> initiatedBy = nullptr)
        requires(TInitiator == EventInitiator::Optional)
        : EventOf<TArgs>(Checked(std::move(args)), std::move(initiatedBy)) {}
    explicit ModelEvent(TArgs args)
        requires(TInitiator == EventInitiator::None)
        : EventOf<TArgs>(Checked(std::move(args))) {}

    std::string_view Name() const override { return TName; }

private:
    static TArgs Checked(TArgs args) {
        if constexpr (TParam.Checked()) {
            bool missing;
            if constexpr (requires { args.empty(); }) {
                missing = args.empty();
            } else {
                missing = !args;
            }
            if (missing) throw ArgumentNullException(TParam.Text);
        }
        return args;
    }
};

}  // namespace cv
