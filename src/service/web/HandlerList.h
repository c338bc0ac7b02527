#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace cv {

// A multicast list of handlers. Adding and removing swap in a new immutable list under a
// short lock, so a handler may be added or removed from any thread, also while the list is
// being raised; a raise works on the list as it was when it began.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the returned handle removes it again.
    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<Entries>(_entries ? *_entries : Entries{});
        int handle = ++_nextHandle;
        next->emplace_back(handle, std::move(handler));
        _entries = std::move(next);
        return handle;
    }

    // Removes the handler of a handle; an unknown handle does nothing.
    void Remove(int handle) {
        std::lock_guard lock(_mutex);
        if (!_entries) return;
        auto next = std::make_shared<Entries>();
        for (const auto& entry : *_entries)
            if (entry.first != handle) next->push_back(entry);
        _entries = std::move(next);
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.reset();
    }

    bool Empty() const {
        auto entries = Snapshot();
        return !entries || entries->empty();
    }

    // The handlers in the order in which they were added.
    std::vector<Handler> Handlers() const {
        std::vector<Handler> out;
        if (auto entries = Snapshot())
            for (const auto& entry : *entries) out.push_back(entry.second);
        return out;
    }

    // Calls every handler in order; the first failure propagates to the caller.
    void Raise(Args... args) const {
        if (auto entries = Snapshot())
            for (const auto& entry : *entries)
                if (entry.second) entry.second(args...);
    }

private:
    using Entries = std::vector<std::pair<int, Handler>>;

    std::shared_ptr<const Entries> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const Entries> _entries;
    int _nextHandle = 0;
};

}  // namespace cv
