/*
 * Delivers events by name to the processors subscribed to them, either at once or from a queue.
 * Raise copies the processor list under a read lock and calls the processors after releasing it.
 * Queue only stores the event, and ProcessQueue later passes it to Raise. Handlers and queue have
 * a lock each, and no method here holds both at the same time.
 */
#include "model/EventManager.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Log.h"
#include "base/TypeNames.h"
#include "model/ReadWriteLockExtension.h"
#include "base/RunContained.h"

namespace cv {
namespace {
// Set by the first bus constructed; the constructor refuses another while it is set.
EventManager* g_instance = nullptr;
}

EventManager& EventManager::Instance() {
    static EventManager* instance = new EventManager();
    return *instance;
}

EventManager::EventManager() {
    if (g_instance) throw ApplicationException("Event manager already initialized");
    g_instance = this;
}

// Processors are kept in the order of subscribing, which is the order Raise calls them in. A null
// processor, an empty name or a repeated subscription gives false and changes nothing.
bool EventManager::Subscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName) {
    if (!processor || eventName.empty()) return false;
    auto scope = ReadWriteLockExtension::Write(&_lockHandlers);
    auto it = _handlers.find(eventName);
    if (it == _handlers.end()) it = _handlers.emplace(std::string(eventName), ProcessorList{}).first;
    auto& list = it->second;
    if (std::find(list.begin(), list.end(), processor) != list.end()) return false;
    list.push_back(processor);
    return true;
}

bool EventManager::Unsubscribe(const std::shared_ptr<EventProcessor>& processor) {
    if (!processor) return false;
    auto scope = ReadWriteLockExtension::Write(&_lockHandlers);
    // Names stay in the map even when their list becomes empty, so Raise and Queue still treat
    // them as known.
    for (auto& [name, list] : _handlers) list.erase(std::remove(list.begin(), list.end(), processor), list.end());
    return true;
}

bool EventManager::Unsubscribe(const std::shared_ptr<EventProcessor>& processor, std::string_view eventName) {
    if (!processor || eventName.empty()) return false;
    bool removed = false;
    {
        auto scope = ReadWriteLockExtension::Write(&_lockHandlers);
        auto it = _handlers.find(eventName);
        if (it == _handlers.end()) return false;
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), processor);
        removed = found != list.end();
        // Erasing one entry is enough, because Subscribe admits a processor only once per name.
        if (removed) list.erase(found);
    }
    Log::Debug("Event processor successfully removed. Event: '{0}' Processor: {1}", eventName,
               ShortTypeName(typeid(*processor)));
    return removed;
}

// Returns true if the name is known, even when a processor failed. As the loop uses a copy, a
// processor unsubscribed during delivery still receives this event.
bool EventManager::Raise(const std::shared_ptr<Event>& evnt) {
    if (!evnt) return false;
    std::string_view name = evnt->Name();
    ProcessorList copy;
    bool known = false;
    {
        auto scope = ReadWriteLockExtension::Read(&_lockHandlers);
        auto it = _handlers.find(name);
        if (it != _handlers.end()) {
            known = true;
            copy = it->second;
        }
    }
    if (!known) {
        Log::Debug("Event processor not found. Event: '{0}'", name);
        return false;
    }
    for (const auto& processor : copy) {
        // The error pointer can be null, in which case "unknown error" is logged.
        RunContained([&] { processor->Process(evnt); }, [&](const std::exception* error) {
            Log::Error(Format("Event failed to process. Event: '{0}' Processor: '{1}' Error: {2}", name,
                              ShortTypeName(typeid(*processor)), error ? error->what() : "unknown error"));
        });
    }
    return true;
}

// An event whose name nobody has subscribed to is dropped here and not kept for a later
// subscriber.
bool EventManager::Queue(const std::shared_ptr<Event>& evnt) {
    if (!evnt) return false;
    bool known;
    {
        auto scope = ReadWriteLockExtension::Read(&_lockHandlers);
        known = _handlers.find(evnt->Name()) != _handlers.end();
    }
    if (!known) return false;
    auto scope = ReadWriteLockExtension::Write(&_lockQueue);
    _eventQueue.push_back(evnt);
    return true;
}

bool EventManager::ProcessQueue() {
    std::deque<std::shared_ptr<Event>> copy;
    {
        auto scope = ReadWriteLockExtension::Write(&_lockQueue);
        // The swap leaves an empty queue behind, so an event queued by a processor during this
        // pass waits for the next call and cannot prolong this one.
        copy.swap(_eventQueue);
    }
    for (const auto& evnt : copy) Raise(evnt);
    return true;
}

void EventManager::Clear() {
    {
        auto scope = ReadWriteLockExtension::Write(&_lockHandlers);
        _handlers.clear();
    }
    auto scope = ReadWriteLockExtension::Write(&_lockQueue);
    _eventQueue.clear();
}

}  // namespace cv
