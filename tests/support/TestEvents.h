#pragma once
// Small events and subscribers for tests of the event bus and its users, and the event tap
// that tells raised events from queued ones:
//
//   EventTap tap({"Model.Element.Moved", "Model.Element.Droppped"});
//   ... run a command or hand over a message ...
//   tap.RaisedNames();   // delivered inside the call (raised at once)
//   tap.QueuedNames();   // drains the event queue: what was queued
//   tap.DrainQueued();   // the same, as events (cast to read arguments and initiators)
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "model/events/Event.h"
#include "model/events/EventManager.h"
#include "model/events/EventProcessor.h"

namespace cv::test {

// An event whose name is chosen per instance.
class NamedEvent : public EventOf<int> {
public:
    NamedEvent(std::string name, int args = 0) : EventOf<int>(args), _name(std::move(name)) {}
    std::string_view Name() const override { return _name; }

private:
    std::string _name;
};

// A subscriber that records what it receives and may run an action on each event.
class RecordingProcessor : public EventProcessor {
public:
    explicit RecordingProcessor(std::function<void(const std::shared_ptr<Event>&)> action = nullptr)
        : _action(std::move(action)) {}
    bool Process(const std::shared_ptr<Event>& e) override {
        {
            std::lock_guard lock(_mutex);
            _received.push_back(e);
        }
        if (_action) _action(e);
        return true;
    }
    std::vector<std::shared_ptr<Event>> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Received()) names.emplace_back(e->Name());
        return names;
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _received.size();
    }

private:
    std::function<void(const std::shared_ptr<Event>&)> _action;
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Event>> _received;
};

// Records the events of some names; raised events arrive inside the call that raised them,
// queued events only when the queue is drained.
class EventTap {
public:
    explicit EventTap(std::initializer_list<std::string_view> names) {
        _processor = std::make_shared<RecordingProcessor>();
        for (auto name : names) EventManager::Instance().Subscribe(_processor, name);
    }
    ~EventTap() { EventManager::Instance().Unsubscribe(_processor); }

    // The events delivered since the last take, without draining the queue: the raised ones.
    std::vector<std::shared_ptr<Event>> TakeRaised() { return Take(); }
    // Drains the queue and returns what it delivered.
    std::vector<std::shared_ptr<Event>> DrainQueued() {
        _seen = _processor->Count();
        EventManager::Instance().ProcessQueue();
        return Take();
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Event>>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.emplace_back(e->Name());
        return names;
    }
    std::vector<std::string> RaisedNames() { return Names(TakeRaised()); }
    std::vector<std::string> QueuedNames() { return Names(DrainQueued()); }

private:
    std::vector<std::shared_ptr<Event>> Take() {
        auto all = _processor->Received();
        std::vector<std::shared_ptr<Event>> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(_taken, all.size())),
                                                  all.end());
        _taken = all.size();
        return fresh;
    }
    std::shared_ptr<RecordingProcessor> _processor;
    size_t _taken = 0;
    size_t _seen = 0;
};

}  // namespace cv::test
