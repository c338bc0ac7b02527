#pragma once
// Small events and subscribers for tests of the event bus and its users.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/Event.h"
#include "model/EventProcessor.h"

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

}  // namespace cv::test
