#pragma once
// Typed signals: every interaction between the application's components. A signal class
// names its payload (`class LocalizationChangedSignal : public Signal<std::string> {};`);
// listeners are added for every dispatch or for the next one only, and removed by the id
// that adding them returned.
//
// A dispatch calls the listeners present when it starts, in the order they were added; a
// listener removed meanwhile is skipped, one added meanwhile waits for the next dispatch.
// A listener that throws is logged and the others still run. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/TypeNames.h"

namespace cv {

using ListenerId = uint64_t;

// The payload-free face of every signal, for the binders.
class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual bool RemoveListener(ListenerId id) = 0;
    virtual void RemoveAllListeners() = 0;
    virtual size_t ListenerCount() const = 0;
};

template <class... Args>
class Signal : public SignalBase {
public:
    using Listener = std::function<void(const Args&...)>;
    using Payload = std::tuple<std::decay_t<Args>...>;

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    ListenerId AddOnce(Listener listener) { return Add(std::move(listener), true); }

    bool RemoveListener(ListenerId id) override {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->Id == id) {
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() override { _listeners.clear(); }
    size_t ListenerCount() const override { return _listeners.size(); }

    void Dispatch(const Args&... args) {
        auto listeners = _listeners;
        for (auto& entry : listeners) {
            if (!Present(entry.Id)) continue;
            if (entry.Once) RemoveListener(entry.Id);
            try {
                (*entry.Call)(args...);
            } catch (const std::exception& error) {
                Log::Error("A listener of " + ShortTypeName(typeid(*this)) + " failed", error);
            } catch (...) {
                Log::Error("A listener of " + ShortTypeName(typeid(*this)) + " failed");
            }
        }
    }

private:
    struct Entry {
        ListenerId Id;
        bool Once;
        // Shared, so a dispatch's copy of the list stays cheap and a listener may remove itself.
        std::shared_ptr<Listener> Call;
    };

    ListenerId Add(Listener listener, bool once) {
        ListenerId id = ++_lastId;
        _listeners.push_back({id, once, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    bool Present(ListenerId id) const {
        for (const auto& entry : _listeners)
            if (entry.Id == id) return true;
        return false;
    }

    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace cv
