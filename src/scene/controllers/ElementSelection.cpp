/*
 * Holds the selected elements by shared ownership, in the order they were added and without
 * duplicates, and signals each real change after the list has been updated.
 */
#include "scene/controllers/ElementSelection.h"

#include <algorithm>

#include "base/Log.h"

namespace cv {

void ElementSelection::Start() {
    _active = true;
    _onActivate.Dispatch();
}

void ElementSelection::Stop() {
    // Listeners run while IsActive() is still true; the flag drops once they have returned.
    _onDeactivate.Dispatch();
    _active = false;
}

void ElementSelection::Add(const std::shared_ptr<SceneElement>& element) {
    Log::Debug("Add");
    if (Contains(element)) return;
    _elements.push_back(element);
    _onAdded.Dispatch(element);
}

void ElementSelection::Remove(const std::shared_ptr<SceneElement>& element) {
    Log::Debug("Remove");
    auto it = std::find(_elements.begin(), _elements.end(), element);
    if (it == _elements.end()) return;
    _elements.erase(it);
    _onRemoved.Dispatch(element);
}

bool ElementSelection::Contains(const std::shared_ptr<SceneElement>& element) const {
    return std::find(_elements.begin(), _elements.end(), element) != _elements.end();
}

}  // namespace cv
