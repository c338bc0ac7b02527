#pragma once
#include <memory>

namespace cv {

class Element;
class IWebClient;
class Model;

// Removes an element and tells the other players. In setup editing any element goes, and a
// deck or container takes what it holds along; during play only a deck or a container goes
// (what it held stays on the table), and one the web service knows goes only once the
// service has removed it.
class RemoveElementAction {
public:
    // Fails with an argument error naming "element" for a null element.
    RemoveElementAction(std::shared_ptr<Element> element);
    // A removal during play waits for the web service: the request holds a copy of the command.
    void Execute();

private:
    void RemoveMembers(const char* kind);
    void RemoveElement();
    void OnRemoved();
    void OnRemoveFailed(IWebClient& client);

    std::shared_ptr<Element> _element;
    Model* _model;
};

}  // namespace cv
