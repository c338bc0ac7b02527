#pragma once
#include <memory>
#include <vector>

namespace cv {

class Element;

// Locks or unlocks elements, saves the lock and sends it.
class LockElementsAction {
public:
    LockElementsAction(bool newLocked, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    bool _newLocked;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
