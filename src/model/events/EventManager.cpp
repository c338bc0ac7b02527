/*
 * Maps event names to lists of subscribers and delivers events to them, at once through Raise or
 * later through Queue and ProcessQueue, which itself ends in Raise. One lock guards the map of
 * lists and another the queue, and no method holds both at the same time. Writers swap in a
 * changed copy of a list, while a running delivery goes on with the list it took. A subscriber
 * that throws is logged, and the next one still gets the event.
 */
#include "model/events/EventManager.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Log.h"
#include "base/TypeNames.h"
#include "base/RunContained.h"

namespace cv {
namespace {
EventManager* g_instance = nullptr;
}

EventManager& EventManager::Instance() {
    // Never deleted, so the bus stays usable by destructors that run while the program ends.
    static EventManager* instance = new EventManager();
    return *instance;
}

EventManager::EventManager() {
    if (g_instance) throw ApplicationException("Event manager already initialized");
    g_instance = this;
}

bool EventManager::Subscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName) {
    if (!processor || eventName.empty()) return false;
    std::lock_guard lock(_lockHandlers);
    auto it = _handlers.find(eventName);
    if (it == _handlers.end()) it = _handlers.emplace(std::string(eventName), std::make_shared<ProcessorList>()).first;
    const auto& list = *it->second;
    // A processor is held at most once per name, so one event reaches it once.
    if (std::find(list.begin(), list.end(), processor) != list.end()) return false;
    auto next = std::make_shared<ProcessorList>(list);
    next->push_back(processor);
    it->second = std::move(next);
    return true;
}

bool EventManager::Unsubscribe(const std::shared_ptr<EventProcessor>& processor) {
    if (!processor) return false;
    std::lock_guard lock(_lockHandlers);
    for (auto& [name, list] : _handlers) {
        if (std::find(list->begin(), list->end(), processor) == list->end()) continue;
        auto next = std::make_shared<ProcessorList>(*list);
        // An emptied list stays under its name, so Queue still accepts such events and Raise
        // returns true for them with no one called.
        next->erase(std::remove(next->begin(), next->end(), processor), next->end());
        list = std::move(next);
    }
    // True even when the processor was in no list; the overload with a name reports whether it was
    // found.
    return true;
}

bool EventManager::Unsubscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName) {
    if (!processor || eventName.empty()) return false;
    bool removed = false;
    {
        std::lock_guard lock(_lockHandlers);
        auto it = _handlers.find(eventName);
        if (it == _handlers.end()) return false;
        const auto& list = *it->second;
        auto found = std::find(list.begin(), list.end(), processor);
        removed = found != list.end();
        if (removed) {
            auto next = std::make_shared<ProcessorList>(list);
            // The position is carried over as an offset, since an iterator of the old list is not
            // valid in the copy.
            next->erase(next->begin() + (found - list.begin()));
            it->second = std::move(next);
        }
    }
    Log::Debug("Event processor successfully removed. Event: '{0}' Processor: {1}", eventName,
               ShortTypeName(typeid(*processor)));
    return removed;
}

EventManager::SharedList EventManager::ListOf(std::string_view name) {
    std::lock_guard lock(_lockHandlers);
    auto it = _handlers.find(name);
    return it == _handlers.end() ? nullptr : it->second;
}

bool EventManager::Raise(const std::shared_ptr<Event>& evnt) {
    if (!evnt) return false;
    std::string_view name = evnt->Name();
    auto list = ListOf(name);
    if (!list) {
        Log::Debug("Event processor not found. Event: '{0}'", name);
        return false;
    }
    // A processor unsubscribed during this loop is still called if its turn is yet to come,
    // because the list taken above keeps it alive.
    for (const auto& processor : *list) {
        RunContained([&] { processor->Process(evnt); }, [&](const std::exception* error) {
            Log::Error(Format("Event failed to process. Event: '{0}' Processor: '{1}' Error: {2}", name,
                              ShortTypeName(typeid(*processor)), error ? error->what() : "unknown error"));
        });
    }
    return true;
}

bool EventManager::Queue(const std::shared_ptr<Event>& evnt) {
    if (!evnt) return false;
    {
        std::lock_guard lock(_lockHandlers);
        // Interest is tested now, not at delivery: an event queued before its name has a first
        // subscriber is dropped.
        if (_handlers.find(evnt->Name()) == _handlers.end()) return false;
    }
    std::lock_guard lock(_lockQueue);
    _eventQueue.push_back(evnt);
    return true;
}

bool EventManager::ProcessQueue() {
    // An empty vector allocates nothing, and the swap neither: an idle drain costs one lock.
    std::vector<std::shared_ptr<Event>> batch;
    {
        std::lock_guard lock(_lockQueue);
        batch.swap(_eventQueue);
    }
    // Events queued by a subscriber during this loop land in _eventQueue and wait for the next
    // call.
    for (const auto& evnt : batch) Raise(evnt);
    return true;
}

size_t EventManager::DiscardQueued(const std::function<bool(const Event&)>& match) {
    std::lock_guard lock(_lockQueue);
    // match runs under the queue lock, which is not recursive, so it must not call Queue,
    // ProcessQueue, DiscardQueued or Clear. The events kept stay in order.
    auto kept = std::remove_if(_eventQueue.begin(), _eventQueue.end(),
                               [&](const std::shared_ptr<Event>& e) { return e && match(*e); });
    auto discarded = static_cast<size_t>(_eventQueue.end() - kept);
    _eventQueue.erase(kept, _eventQueue.end());
    return discarded;
}

void EventManager::Clear() {
    // The lists and events are let go outside the locks: a processor whose last owner is the
    // bus may take its helpers off the bus from its destructor.
    decltype(_handlers) handlers;
    {
        std::lock_guard lock(_lockHandlers);
        handlers.swap(_handlers);
    }
    // Declared before the lock guard and hence destroyed after it, once the lock is free.
    decltype(_eventQueue) queue;
    std::lock_guard lock(_lockQueue);
    queue.swap(_eventQueue);
}

}  // namespace cv
