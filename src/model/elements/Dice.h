#pragma once
#include <cstdint>

#include "model/elements/Element.h"

namespace cv {

// A die. Flipping steps through its faces and wraps; a roll shows a face drawn at random.
class Dice : public Element {
public:
    uint8_t CalculateNewFlipFace() override;
    // Rolls to a face drawn uniformly by the calling thread's random source.
    virtual bool Launch();
    // Rolls to the given face when the current player may interact with the die.
    virtual bool Launch(uint8_t bottomFace);

private:
    // The number of faces of the description's die kind; 6 when it names none.
    int32_t MaxFaces() const;
};

}  // namespace cv
