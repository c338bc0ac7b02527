#pragma once
// The listeners one controller added to signals, so that its clean-up removes exactly those.
// A signal held by a shared pointer is kept alive while listened to; a signal reached by
// reference belongs to an object the controller holds (the scene, its view). Main thread only.
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "platform/compose/Signal.h"

namespace cv {

class ListenerSet {
public:
    ListenerSet() = default;
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;
    ~ListenerSet() { RemoveAll(); }

    template <class S, class F>
        requires std::derived_from<S, SignalBase>
    void Listen(S& signal, F&& handler) {
        _entries.push_back({&signal, signal.AddListener(std::forward<F>(handler)), nullptr});
    }
    // Nothing for a missing signal.
    template <class S, class F>
    void Listen(const std::shared_ptr<S>& signal, F&& handler) {
        if (signal) _entries.push_back({signal.get(), signal->AddListener(std::forward<F>(handler)), signal});
    }
    void RemoveAll() {
        for (auto& entry : _entries) entry.Signal->RemoveListener(entry.Id);
        _entries.clear();
    }
    bool Empty() const { return _entries.empty(); }

    // A handler that calls the owner's method while the owner lives.
    template <class T, class M>
    static auto Calling(std::weak_ptr<T> owner, M method) {
        return [owner = std::move(owner), method](const auto&... args) {
            if (auto self = owner.lock()) ((*self).*method)(args...);
        };
    }

private:
    struct Entry {
        SignalBase* Signal;
        ListenerId Id;
        std::shared_ptr<void> Keep;
    };
    std::vector<Entry> _entries;
};

}  // namespace cv
