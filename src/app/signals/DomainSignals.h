#pragma once
// The signals that carry the domain model's news to the scene and the user interface, and a
// few table requests between scene controllers and panels: one line each, no behaviour of
// their own. The composition root makes each once and injects it wherever it is used.
// Argument types of the scene and the panels are only declared here: a signal names them,
// its senders and receivers define them.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/color/Color.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "model/players/GamePartyStatus.h"
#include "platform/compose/Signal.h"
#include "service/records/SeatColor.h"
#include "service/records/TableRecords.h"

namespace cv {

class Element;
class HandElementView;
class IContainer;
class Model;
class Player;
class SceneElement;
class Seat;

// The model's life cycle, seats and players.
class ModelInitializedSignal : public Signal<> {};
class ModelEmptySignal : public Signal<> {};
class TableSettingsSetSignal : public Signal<> {};
class GameStatusChangedSignal : public Signal<GamePartyStatus> {};
class ScoresChangedSignal : public Signal<std::vector<GamePartyScore>> {};
class SeatsRefreshedSignal : public Signal<Model*> {};
class SeatUpdatedSignal : public Signal<std::shared_ptr<Seat>> {};
class SeatHandUpdatedSignal : public Signal<std::shared_ptr<Seat>> {};
class TurnbasedUpdateSignal : public Signal<std::shared_ptr<Seat>> {};
class TextStatusSetSignal : public Signal<std::shared_ptr<Seat>> {};
class AfkStatusSetSignal : public Signal<std::shared_ptr<Seat>> {};
class AfkResetSignal : public Signal<> {};
class PlayerJoinedSignal : public Signal<std::shared_ptr<Player>> {};
class PlayerLeftSignal : public Signal<std::shared_ptr<Player>> {};
class PlayerNeedHandSignal : public Signal<> {};
class BugreportSentSignal : public Signal<> {};
class ShowBadConnectionSignal : public Signal<> {};
class CloseBadConnectionSignal : public Signal<> {};
class LoadElementErrorSignal : public Signal<int64_t> {};
class CreateSetupElementErrorSignal : public Signal<int64_t> {};
class ExceededRandomElementsNumberSignal : public Signal<int64_t> {};

// Friends: user ids.
class AddFriendSignal : public Signal<int64_t> {};
class RemoveFriendSignal : public Signal<int64_t> {};
class GetFriendsByTableSignal : public Signal<int64_t> {};
class SetFriendsByTableSignal : public Signal<std::vector<int32_t>> {};
class PlayerFriendAddedSignal : public Signal<int64_t> {};
class PlayerFriendNotAddedSignal : public Signal<int64_t> {};
class PlayerFriendRemovedSignal : public Signal<int64_t> {};
class PlayerFriendNotRemovedSignal : public Signal<int64_t> {};

// Between the scene and the panels.
class SelectElementSignal : public Signal<std::shared_ptr<SceneElement>, Color> {};
class DeselectElementSignal : public Signal<std::shared_ptr<SceneElement>> {};
class ShowElementActionsSignal : public Signal<std::shared_ptr<SceneElement>> {};
class HideElementActionsSignal : public Signal<std::shared_ptr<SceneElement>> {};
class ShowHandElementActionsSignal
    : public Signal<std::vector<std::shared_ptr<HandElementView>>, std::shared_ptr<HandElementView>, int32_t> {};
class PushCardSignal : public Signal<std::shared_ptr<SceneElement>, bool> {};
class DealCardsSignal : public Signal<std::shared_ptr<IContainer>, int32_t> {};
class TakeCardSignal : public Signal<std::shared_ptr<Element>> {};
class ShowHandSignal : public Signal<> {};
class HideHandSignal : public Signal<> {};
class ShowEndTurnButtonSignal : public Signal<> {};
class ShakeSlotsSignal : public Signal<> {};
class VoicePressedSignal : public Signal<> {};
class VoiceReleasedSignal : public Signal<> {};
class ModelElementAddedSignal : public Signal<std::shared_ptr<Element>> {};
class UpdateEndTurnButtonSignal : public Signal<> {};

}  // namespace cv
