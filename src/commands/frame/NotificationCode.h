/*
 * Fixes the number of each room message code and the single byte it travels as. The enum is the
 * shared vocabulary: a sender turns an enumerator into its byte with Byte, and a receiver casts
 * the byte back to the enum. The name list at the end sits outside the namespace and repeats the
 * enumerators by hand, so a new code needs an entry in both places.
 */
#pragma once
// The codes of room messages (the room event's code). The numbers travel on the wire and
// must never change; numbers without a name are not used. Codes above 99 never reach the
// handlers, and 99 and 100 are never sent.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The fixed uint8_t base makes a cast from any received byte well defined, even for one without an
// enumerator such as 52. Code that switches over a received code therefore has to expect unnamed
// values.
enum class NotificationCode : uint8_t {
    ElementMoved = 1,
    ElementSelected = 2,
    NetworkSoundsPlayed = 3,
    ElementDropped = 4,
    ElementFlipped = 5,
    ElementAdded = 6,
    ElementRemoved = 7,
    DiceLaunched = 8,
    ElementFaceChanged = 9,
    PlayerJoined = 10,
    ElementVisibilityChanged = 11,
    PlayerLeft = 12,
    PlayerPromoteToHost = 13,
    PlayerAcceptHost = 14,
    PlayerDeclineHost = 15,
    ElementPositionSynced = 16,
    PlayerEnterGame = 17,
    ElementsStartTransferedToTable = 18,
    CounterValueChanged = 19,
    SeatAdded = 20,
    SeatRemoved = 21,
    SeatsRefreshed = 22,
    TextStatusSet = 23,
    SeatLeft = 24,
    SeatJoined = 25,
    ElementsAddToSeat = 26,
    ElementsTransferedToSeat = 27,
    ElementsTransferedToTable = 28,
    TurnPassed = 29,
    DeckShuffled = 30,
    DeckPop = 31,
    DeckPush = 32,
    BagPop = 33,
    BagPush = 34,
    ContainerPop = 35,
    ContainerPush = 36,
    ContainerShuffled = 37,
    ElementLockChanged = 38,
    RestartGame = 39,
    GameStatusChanged = 40,
    RequestCreateDeck = 41,
    CreateDeck = 42,
    MasterCreateDeck = 43,
    StepSwitched = 44,
    ElementsSelected = 50,
    ElementsFlipped = 51,
    // Written out because 52 is skipped: counting on from ElementsFlipped = 51 would make this 52
    // and shift the codes after it that relied on counting.
    ElementsMoved = 53,
    ElementsDropped = 54,
    ElementsSynced = 55,
    ElementsSimulationChange = 56,
    ElementsControlChange = 57,
    HiddenAreaElementsTransfer = 58,
    ResetGame = 59,
    SetAfkStatus = 60,
    AbandonGame = 61,
    ChatMessageRecieved = 65,
    MasterChanged = 70,
    ElementAnimationStateChange = 71,
    SeatsPlayersChanged = 80,
    ElementDragRelease = 81,
    PlayersScoreChanged = 82,
    CursorMoved = 90,
    TableSynced = 95,
    TableSettingsSet = 96,
    Test = 99,
    Last = 100,
};

// The byte a code travels as.
constexpr uint8_t Byte(NotificationCode code) { return static_cast<uint8_t>(code); }

}  // namespace cv

// Lists the enumerators in declaration order, without their numbers. Renaming or removing one
// above means changing it here too; renaming leaves the wire unchanged, since the byte alone is
// sent.
CV_ENUM_NAMES(cv::NotificationCode, ElementMoved, ElementSelected, NetworkSoundsPlayed, ElementDropped, ElementFlipped,
              ElementAdded, ElementRemoved, DiceLaunched, ElementFaceChanged, PlayerJoined, ElementVisibilityChanged,
              PlayerLeft, PlayerPromoteToHost, PlayerAcceptHost, PlayerDeclineHost, ElementPositionSynced,
              PlayerEnterGame, ElementsStartTransferedToTable, CounterValueChanged, SeatAdded, SeatRemoved,
              SeatsRefreshed, TextStatusSet, SeatLeft, SeatJoined, ElementsAddToSeat, ElementsTransferedToSeat,
              ElementsTransferedToTable, TurnPassed, DeckShuffled, DeckPop, DeckPush, BagPop, BagPush, ContainerPop,
              ContainerPush, ContainerShuffled, ElementLockChanged, RestartGame, GameStatusChanged, RequestCreateDeck,
              CreateDeck, MasterCreateDeck, StepSwitched, ElementsSelected, ElementsFlipped, ElementsMoved,
              ElementsDropped, ElementsSynced, ElementsSimulationChange, ElementsControlChange,
              HiddenAreaElementsTransfer, ResetGame, SetAfkStatus, AbandonGame, ChatMessageRecieved, MasterChanged,
              ElementAnimationStateChange, SeatsPlayersChanged, ElementDragRelease, PlayersScoreChanged, CursorMoved,
              TableSynced, TableSettingsSet, Test, Last);
