#include "engine/overlay/CallbackList.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"

namespace cv {

void CallbackList::Add(Callback callback) {
    if (callback) _entries.push_back(std::move(callback));
}

void CallbackList::Remove(const Callback& callback) {
    for (size_t i = _entries.size(); i-- > 0;) {
        if (!(_entries[i] == callback)) continue;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (!_at) continue;
        if (i < *_end) --*_end;
        // The run's own entry or one before it: the run's position moves back with them
        // (wrapping below 0 is undone by its next step).
        if (i <= *_at) --*_at;
    }
}

void CallbackList::Clear() {
    _entries.clear();
    if (_at) *_end = 0;
}

bool CallbackList::HasValid() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const Callback& c) { return static_cast<bool>(c); });
}

bool CallbackList::Contains(const Callback& callback) const {
    return std::find(_entries.begin(), _entries.end(), callback) != _entries.end();
}

void CallbackList::Execute() {
    size_t at = 0;
    size_t end = _entries.size();
    size_t* outerAt = _at;
    size_t* outerEnd = _end;
    _at = &at;
    _end = &end;
    for (; at < end && at < _entries.size(); ++at) {
        // A copy: the callback may remove itself.
        Callback callback = _entries[at];
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error("A callback failed", error);
        } catch (...) {
            Log::Error("A callback failed");
        }
    }
    _at = outerAt;
    _end = outerEnd;
}

}  // namespace cv
