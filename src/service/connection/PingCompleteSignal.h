#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cv {

// The signal that the region choice is done; its argument is the chosen region's host name
// (possibly empty). Dispatch calls the listeners at once, in the order they were added.
class PingCompleteSignal {
public:
    using Listener = std::function<void(const std::string&)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Dispatch(const std::string& host) const {
        // A copy: a listener may add or remove listeners.
        auto listeners = _listeners;
        for (const auto& listener : listeners)
            if (listener) listener(host);
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace cv
