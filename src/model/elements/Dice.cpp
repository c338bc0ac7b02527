/*
 * Derives a die's face range from its manifest and uses it for flipping and for random rolls.
 */
#include "model/elements/Dice.h"

#include "commands/state/LaunchDiceAction.h"
#include "base/RandomProvider.h"
#include "service/records/ManifestInfo.h"

namespace cv {

int32_t Dice::MaxFaces() const {
    if (!Manifest()) return 6;
    switch (Manifest()->DiceType) {
        case DiceType::D4: return 4;
        case DiceType::D6: return 6;
        case DiceType::D8: return 8;
        case DiceType::D10: return 10;
        case DiceType::D12: return 12;
        case DiceType::D20: return 20;
        default: return 6;
    }
}

// Faces count from 0: a D6 goes from 4 to 5, and from 5 the next would be 6, so it wraps to 0.
uint8_t Dice::CalculateNewFlipFace() {
    int32_t next = State()->BottomFace() + 1;
    return next < MaxFaces() ? static_cast<uint8_t>(next) : 0;
}

bool Dice::Launch() { return Launch(static_cast<uint8_t>(RandomProvider::GetThreadRandom()->Next(0, MaxFaces()))); }

// A refused roll returns false before any command runs.
bool Dice::Launch(uint8_t bottomFace) {
    if (!AllowInteract()) return false;
    LaunchDiceAction(std::static_pointer_cast<Dice>(Self()), bottomFace).Execute();
    return true;
}

}  // namespace cv
