#pragma once
// The components of one kind that are enabled on active objects, in the order they were
// enabled: what the renderer walks each frame. A kind adds itself in OnEnable and leaves in
// OnDisable. Main thread only.
#include <vector>

namespace cv {

template <class T>
class EnabledSet {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace cv
