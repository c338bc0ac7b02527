#pragma once
// Moves the elements of hand pictures released over the table from the current player's
// seat to the table.
#include <memory>
#include <vector>

#include "platform/compose/Mediator.h"
#include "ui/hand/GlobalDragListenerView.h"

namespace cv {

class Element;
class Injector;
class Model;

class GlobalDragListenerMediator final : public MediatorOf<GlobalDragListenerView> {
public:
    explicit GlobalDragListenerMediator(Injector& injector);

    // None: the model's instance.
    Model* DomainModel = nullptr;

    void OnRegister() override;
    void OnRemove() override;
    void InstantiateOnScene(const std::vector<std::shared_ptr<Element>>& elements);

private:
    ListenerId _release = 0;
};

}  // namespace cv
