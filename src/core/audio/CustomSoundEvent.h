/*
 * Gives the deck, bag and hand sound events fixed integer values and ties each value to its name
 * for EnumNames.h lookups.
 */
#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The sound aliases of the deck, bag and hand code.
enum class CustomSoundEvent : int32_t {
    DeckPushedCards = 0,
    DeckPushedTokens = 1,
    DeckPushedTiles = 2,
    DeckPoppedCards = 3,
    DeckPoppedTokens = 4,
    DeckPoppedTiles = 5,
    DeckShuffledCards = 6,
    DeckShuffledTokens = 7,
    BagOpen = 8,
    BagClose = 9,
    BagPut = 10,
    DiceFaceSet = 11,
    TakeToHand = 12,
    PopupAppear = 13,
    ElementStartDragHelperEvent = 14,
    TileAllignedHelperEvent = 15,
};

}  // namespace cv

// Repeats the enumerators by hand in declaration order, so adding or renaming one means editing
// both places, with the spelling kept identical.
CV_ENUM_NAMES(cv::CustomSoundEvent, DeckPushedCards, DeckPushedTokens, DeckPushedTiles, DeckPoppedCards, DeckPoppedTokens,
              DeckPoppedTiles, DeckShuffledCards, DeckShuffledTokens, BagOpen, BagClose, BagPut, DiceFaceSet, TakeToHand,
              PopupAppear, ElementStartDragHelperEvent, TileAllignedHelperEvent);
