#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Dice;
class IWebClient;

// Rolls a die to a face drawn by the caller: raises "Model.Dice.Launched" (also for the face
// it already showed), sends DiceLaunched (8) to everybody and, at an online table, saves the
// face. A failed save puts the old face back, queues "Model.Element.Flipped" and announces the
// old face as a master-resolved face change, not as another roll.
class LaunchDiceAction {
public:
    // A null die fails with an argument error naming "element".
    LaunchDiceAction(std::shared_ptr<Dice> dice, uint8_t bottomFace);
    void Execute();

private:
    void LaunchDice_OnComplete();
    void LaunchDice_OnError(IWebClient& sender);

    std::shared_ptr<Dice> _element;
    uint8_t _newBottomFace;
    uint8_t _prevBottomFace = 0;
};

}  // namespace cv
