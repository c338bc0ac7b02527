#pragma once
// Typed signals: every interaction between the application's components. A signal class
// names its payload (`class LocalizationChangedSignal : public Signal<std::string> {};`);
// listeners are added for every dispatch or for the next one only, and removed by the id
// that adding them returned.
//
// A dispatch calls the listeners present when it starts, in the order they were added; a
// listener removed meanwhile is skipped, one added meanwhile waits for the next dispatch
// (also a dispatch that runs inside this one sees it). A listener that throws is logged and
// the others still run. A dispatch allocates nothing: it walks the list in place, and a
// listener removed during it is only marked, then dropped once the outermost dispatch ends.
// Main thread only.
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
            if (it->Id == id && !it->Removed) {
                Drop(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() override {
        if (_dispatching == 0) {
            _listeners.clear();
            return;
        }
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (!it->Removed) Drop(it);
    }
    size_t ListenerCount() const override { return _listeners.size() - _removed; }

    void Dispatch(const Args&... args) {
        // The end is fixed first: what is added from here on waits for the next dispatch.
        const size_t end = _listeners.size();
        ++_dispatching;
        struct Leave {
            Signal& Owner;
            ~Leave() {
                if (--Owner._dispatching == 0 && Owner._removed > 0) Owner.Compact();
            }
        } leave{*this};
        for (size_t i = 0; i < end; ++i) {
            if (_listeners[i].Removed) continue;
            // Held: the list may grow (and move) during the call, and the listener may remove itself.
            std::shared_ptr<Listener> call = _listeners[i].Call;
            if (_listeners[i].Once) Drop(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            try {
                (*call)(args...);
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
        // Removed during a dispatch: skipped, and dropped when the dispatch ends.
        bool Removed;
        // Shared, so a running call keeps its listener alive without a copy of it.
        std::shared_ptr<Listener> Call;
    };

    ListenerId Add(Listener listener, bool once) {
        ListenerId id = ++_lastId;
        _listeners.push_back({id, once, false, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Drop(typename std::vector<Entry>::iterator it) {
        if (_dispatching == 0) {
            _listeners.erase(it);
            return;
        }
        it->Removed = true;
        ++_removed;
    }
    void Compact() {
        std::erase_if(_listeners, [](const Entry& entry) { return entry.Removed; });
        _removed = 0;
    }

    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
    // Nesting depth of running dispatches, and the entries marked removed meanwhile.
    int32_t _dispatching = 0;
    size_t _removed = 0;
};

}  // namespace cv
