#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Element;
class Model;

// Gives exclusive control of elements to a player, or releases it. Elements another player
// holds are neither taken nor released. Control is not saved.
class ControlChangedAction {
public:
    // Fails with an argument error naming "model" for a null model, else "elements" for a
    // null element list.
    ControlChangedAction(Model* model, std::optional<int32_t> controllerId, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

    // Sets the controller of every element given, whoever held it, sends the change and
    // announces it: the step the release of a player's elements shares.
    static void Apply(std::optional<int32_t> controllerId, const std::vector<std::shared_ptr<Element>>& elements);

private:
    Model* _model;
    std::optional<int32_t> _controllerId;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
