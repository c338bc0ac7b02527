#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Dice;

// Rolls a die to a face, saves and sends the roll.
class LaunchDiceAction {
public:
    LaunchDiceAction(std::shared_ptr<Dice> dice, uint8_t bottomFace);
    void Execute();

private:
    std::shared_ptr<Dice> _dice;
    uint8_t _bottomFace;
};

}  // namespace cv
