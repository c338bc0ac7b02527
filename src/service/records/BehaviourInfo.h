#pragma once
// The permissions and behaviour flags of element descriptions, as the setup and table
// descriptions list them in "ElementsBehaviour".
#include <cstdint>
#include <memory>

#include "service/records/ContainerBehaviourRecords.h"
#include "service/json/Json.h"

namespace cv {

struct DiceBehaviourInfo {
    bool AllowRoll = true;

    CV_JSON_MEMBERS();
};

// Elements made from descriptions of one public id share one behaviour (held by shared_ptr).
// The container and dice behaviours are held by value, so they are never null; a JSON null
// for one of them gives a fresh default record.
class BehaviourInfo {
public:
    bool AllowFlip = true;
    bool AllowMove = true;
    bool AllowSelect = true;
    bool AllowChangeLock = true;
    bool AllowMagnetism = false;

    // The angle in degrees one rotate operation turns the element; 0 forbids rotating.
    int32_t Rotation() const { return _rotation; }
    // Stores the absolute value, capped at 180.
    void SetRotation(int32_t value);

    bool AllowRotate = true;
    bool AllowRandomize = true;
    bool AllowPutToHand = true;
    bool AllowPutToBag = true;
    bool AllowPutToDeck = true;
    bool RandomizeRotation = false;
    bool RandomizeSlide = false;
    DeckBehaviourInfo DeckBehaviour;
    BagBehaviourInfo BagBehaviour;
    DiceBehaviourInfo DiceBehaviour;

    CV_JSON_MEMBERS();

private:
    int32_t _rotation = 90;
};

// One entry of "ElementsBehaviour": the behaviour of the descriptions of one public id.
struct ElementBehaviourInfo {
    int64_t PublicElementId = 0;
    std::shared_ptr<BehaviourInfo> Behaviour = std::make_shared<BehaviourInfo>();

    CV_JSON_MEMBERS();
};

}  // namespace cv
