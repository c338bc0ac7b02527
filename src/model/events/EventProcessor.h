#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "base/Errors.h"
#include "model/events/Event.h"

namespace cv {

// A subscriber of the event bus.
class EventProcessor {
public:
    virtual ~EventProcessor() = default;
    // Handles one event; the bus ignores the result.
    virtual bool Process(const std::shared_ptr<Event>& e) = 0;
};

// A subscriber of events whose argument has the type T.
template <class T>
class TypedEventProcessor : public EventProcessor {
public:
    bool Process(const std::shared_ptr<Event>& e) final {
        if (!e) return ProcessTyped(nullptr);
        auto typed = std::dynamic_pointer_cast<EventOf<T>>(e);
        if (!typed)
            throw InvalidCastException(std::string("Unable to cast event '") + std::string(e->Name()) +
                                       "' to the processor's argument type.");
        return ProcessTyped(typed);
    }

protected:
    virtual bool ProcessTyped(const std::shared_ptr<EventOf<T>>& e) = 0;
};

}  // namespace cv
