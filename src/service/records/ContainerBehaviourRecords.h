#pragma once
// What players may do with a container: how many elements may be dealt, drawn and taken.
//
// Each operation has a count list with two reserved forms: {0} denies the operation, a single
// negative value (normally {-1}) allows any count; anything else allows it and lists the
// counts offered. A null list (the service sent null) counts as allowed.
#include <cstdint>
#include <optional>
#include <vector>

#include "service/json/Json.h"

namespace cv {

using CountList = std::optional<std::vector<int32_t>>;

struct ContainerBehaviourInfo {
    // A fresh record allows dealing and drawing any count, denies the up-to forms and allows
    // taking.
    CountList Deal = std::vector<int32_t>{-1};
    CountList DealUpTo = std::vector<int32_t>{0};
    CountList Draw = std::vector<int32_t>{-1};
    CountList DrawUpTo = std::vector<int32_t>{0};
    CountList Take = std::vector<int32_t>{-1};

    CV_JSON_MEMBERS();
};

struct DeckBehaviourInfo : ContainerBehaviourInfo {
    // Whether a card lets a deck that holds it be shuffled in a game.
    bool AllowShuffle = true;

    CV_JSON_MEMBERS();
};

struct BagBehaviourInfo : ContainerBehaviourInfo {
    // Kept as read; nothing acts on it.
    bool VisibleToOthersOnTake = true;

    CV_JSON_MEMBERS();
};

}  // namespace cv
