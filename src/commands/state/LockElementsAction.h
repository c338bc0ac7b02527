#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace cv {

class Element;
class IWebClient;
class Model;

// Locks or unlocks elements and raises "Model.Element.LockChanged". At an online table the
// lock is saved first and sent (ElementLockChanged, 38, to the others) only once the save has
// succeeded; a failed save unlocks (or relocks) them here again, and nobody else ever saw it.
// In the other modes the message goes out at once.
class LockElementsAction {
public:
    LockElementsAction(bool newLocked, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    void LockElement_OnComplete();
    void LockElement_OnError(IWebClient& sender);
    void Notify() const;

    bool _newLocked;
    std::vector<std::shared_ptr<Element>> _elements;
    Model* _model = nullptr;
    // Each element's flag before Execute, in the order of the elements; an element listed
    // twice keeps the flag it had first.
    std::vector<std::pair<std::shared_ptr<Element>, bool>> _prevLocked;
};

}  // namespace cv
