#pragma once
// A card or tile dropped next to another of its kind lines up with it: edge to edge when it
// lies beside it by at least 0.65 of its own size along an axis, flush with the neighbour's
// edge (cards only) or centred when it is close to that, and turned by whole quarter turns
// relative to it; what lies on it moves and turns with it. A drop that overlaps the neighbour
// on both axes stays where it was dropped.
#include "model/elements/Element.h"

namespace cv {

class SceneElement;

class NeighbourAlignment {
public:
    static constexpr float OUTER_ALLIGN_FACTOR = 0.35f;
    static constexpr float CENTER_ALLIGN_FACTOR = 0.2f;
    static constexpr float SIDE_ALLIGN_FACTOR = 0.2f;

    // Lines the element up with the nearest neighbour of `kind` its trigger found (the trigger
    // stops collecting). False when it has none, or the table or its behaviour allows no
    // magnetism: the caller then snaps to a magnetic grid instead.
    static bool Align(SceneElement& element, GameElementType kind, bool edgeSnap);
    // The element's trigger lists what lies under it from now on (while it is dragged).
    static void StartCollecting(SceneElement& element);
};

}  // namespace cv
