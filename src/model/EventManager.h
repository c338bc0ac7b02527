#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Event.h"
#include "model/EventProcessor.h"
#include "model/ReaderWriterLock.h"

namespace cv {

// The bus on which every change of the model is announced by name. `Raise` runs the
// subscribers before it returns; `Queue` defers the event to the next `ProcessQueue`, which
// the application's event pump calls on the main thread. No lock is held while a subscriber
// runs, so subscribers may use every operation of the bus.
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
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ProcessorList = std::vector<std::shared_ptr<EventProcessor>>;

    std::unordered_map<std::string, ProcessorList, NameHash, std::equal_to<>> _handlers;
    ReaderWriterLock _lockHandlers;
    std::deque<std::shared_ptr<Event>> _eventQueue;
    ReaderWriterLock _lockQueue;
};

}  // namespace cv
