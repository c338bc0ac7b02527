#pragma once
// A list of callbacks the toolkit runs in order ("execute"), filled by window templates and
// at run time alike. Execute runs the callbacks present when it starts, in order; one
// removed meanwhile is skipped and one added meanwhile waits for the next run. Running and
// changing the list allocate nothing once the list has its size, so per-frame callers (key
// listeners) stay free of allocation. A callback that throws is logged and the rest still
// run. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/overlay/Callback.h"

namespace cv {

class CallbackList {
public:
    void Add(Callback callback);
    // Removes every entry equal to the callback.
    void Remove(const Callback& callback);
    void Clear();
    // Whether it holds a callback that does something.
    bool HasValid() const;
    bool Contains(const Callback& callback) const;
    size_t Count() const { return _entries.size(); }

    void Execute();

private:
    std::vector<Callback> _entries;
    // Of the innermost run: the entry it is at and the end of what it runs, kept in step with
    // removals so that no entry is skipped or run twice.
    size_t* _at = nullptr;
    size_t* _end = nullptr;
};

}  // namespace cv
