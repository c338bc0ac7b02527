/*
 * Gives each kind of command a fixed number and registers the matching names, so that a command
 * can be identified by value or by text. IAction::Type returns one of these values.
 */
#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The kinds of commands that menus and panels list, label and filter.
enum class ActionType : int32_t {
    // Zero is kept for no particular command, so a value-initialised ActionType is Undefined and
    // not a real command.
    Undefined = 0,
    LeaveSeat = 1,
    Exit = 2,
    Help = 3,
    LearnMore = 4,
    StartGame = 5,
    RestartGame = 6,
    PauseGame = 7,
    ResumeGame = 8,
    CloseGame = 9,
    SaveSetup = 10,
    ShowSettingsDialog = 11,
    SaveAndPublishSetup = 12,
    FinishGame = 13,
    ConfirmFinishGame = 14,
    ResetGame = 15,
    AbandonGame = 16,
    JoinSeat = 17,
    PromoteToHost = 18,
    SeatTransferElements = 19,
    TableTransferElements = 20,
    TableStartTransferElements = 21,
    AddElementsToSeat = 22,
    RequestSeatCameraUpdate = 23,
    RequestSeatColorChange = 24,
    ChangeSeatColor = 25,
    UpdateSeatCameraSettings = 26,
    GoToSeatDefaultCamera = 27,
    RemoveSeat = 28,
    AddSeat = 29,
    ShuffleSeats = 30,
    ShufflePlayers = 31,
    SetAfkStatus = 32,
    HiddenAreaElementsTransfer = 33,
    SavePlayerCameras = 34,
    SendChatMessage = 35,
    LoadChatLog = 36,
    AddFriend = 37,
    RemoveFriend = 38,
    LoadPlayer = 39,
    LoadPlayers = 40,
    QueueEvent = 41,
    GameEnter = 42,
    LoadElement = 43,
    LoadSetup = 44,
    LoadTable = 45,
    SetTextStatus = 46,
    PassTurn = 47,
    ShowRules = 48,
    // The values run without gaps from 0 to 49. Give a new command the next free number at the
    // end, since inserting one in the middle would change the meaning of numbers already held
    // elsewhere.
    GoToMenu = 49,
};

}  // namespace cv

// The names repeat the enumerators in the same order, from Undefined to GoToMenu. A new enumerator
// has to be added here as well, or its name is missing from the list. The macro stands outside the
// namespace, hence the qualified type name.
CV_ENUM_NAMES(cv::ActionType, Undefined, LeaveSeat, Exit, Help, LearnMore, StartGame, RestartGame, PauseGame,
              ResumeGame, CloseGame, SaveSetup, ShowSettingsDialog, SaveAndPublishSetup, FinishGame,
              ConfirmFinishGame, ResetGame, AbandonGame, JoinSeat, PromoteToHost, SeatTransferElements,
              TableTransferElements, TableStartTransferElements, AddElementsToSeat, RequestSeatCameraUpdate,
              RequestSeatColorChange, ChangeSeatColor, UpdateSeatCameraSettings, GoToSeatDefaultCamera, RemoveSeat,
              AddSeat, ShuffleSeats, ShufflePlayers, SetAfkStatus, HiddenAreaElementsTransfer, SavePlayerCameras,
              SendChatMessage, LoadChatLog, AddFriend, RemoveFriend, LoadPlayer, LoadPlayers, QueueEvent, GameEnter,
              LoadElement, LoadSetup, LoadTable, SetTextStatus, PassTurn, ShowRules, GoToMenu);
