#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/events/Event.h"
#include "model/events/EventProcessor.h"

namespace cv {

// The bus on which every change of the model is announced by name. `Raise` runs the
// subscribers before it returns; `Queue` defers the event to the next `ProcessQueue`, which
// the application's event pump calls on the main thread. No lock is held while a subscriber
// runs, so subscribers may use every operation of the bus.
//
// Rules of this file: a subscriber list is never changed in place but replaced, so a raise
// holds the lock only to take its list; raising an event nobody subscribed to and draining an
// empty queue allocate nothing.
class EventManager {
public:
    static EventManager& Instance();

    // Fails with "Event manager already initialized" once the bus exists.
    EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    bool Subscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName);
    bool Unsubscribe(const std::shared_ptr<EventProcessor>& processor);
    bool Unsubscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName);
    bool Raise(const std::shared_ptr<Event>& evnt);
    bool Queue(const std::shared_ptr<Event>& evnt);
    bool ProcessQueue();
    // Takes the queued events that `match` accepts out of the queue undelivered; returns how
    // many. For a change that is undone before its announcement went out.
    size_t DiscardQueued(const std::function<bool(const Event&)>& match);
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ProcessorList = std::vector<std::shared_ptr<EventProcessor>>;
    using SharedList = std::shared_ptr<const ProcessorList>;

    // The subscribers of an event name; null when the name is not known.
    SharedList ListOf(std::string_view name);

    std::unordered_map<std::string, SharedList, NameHash, std::equal_to<>> _handlers;
    std::mutex _lockHandlers;
    std::vector<std::shared_ptr<Event>> _eventQueue;
    std::mutex _lockQueue;
};

}  // namespace cv
