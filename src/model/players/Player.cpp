/*
 * Answers what a player may do at the table and turns the player's requests into commands. The
 * permission checks combine the model's mode, the party status, the player's seat and the host id,
 * and the two action lists are built afresh from that state on each call. Many rules look at two
 * players: this object and the model's current player, who need not be the same. Commands that
 * need the player receive a shared pointer to it, so the object must be owned by a shared_ptr.
 */
#include "model/players/Player.h"

#include <algorithm>

#include "commands/party/AbandonGamePartyAction.h"
#include "commands/presence/AddFriendAction.h"
#include "commands/seat/AddSeatAction.h"
#include "commands/party/ExitGameAction.h"
#include "commands/party/FinishGamePartyAction.h"
#include "commands/party/GoToMenuAction.h"
#include "commands/seat/GoToSeatCameraAction.h"
#include "commands/party/LearnMoreAction.h"
#include "commands/seat/LeaveSeatAction.h"
#include "commands/party/PauseGamePartyAction.h"
#include "commands/seat/PromoteHostAction.h"
#include "commands/presence/RemoveFriendAction.h"
#include "commands/seat/RemoveSeatAction.h"
#include "commands/party/ResetGamePartyAction.h"
#include "commands/party/RestartGamePartyAction.h"
#include "commands/party/ResumeGamePartyAction.h"
#include "commands/table/SaveAndPublishSetupAction.h"
#include "commands/seat/SavePlayerCameraSettingsAction.h"
#include "commands/table/SaveSetupAction.h"
#include "commands/seat/SeatRequestCameraUpdateAction.h"
#include "commands/seat/SeatRequestColorChangeAction.h"
#include "commands/presence/SendChatMessageAction.h"
#include "commands/presence/SetAfkStatusAction.h"
#include "commands/party/ShowRulesAction.h"
#include "commands/party/ShowSettingsDialogAction.h"
#include "commands/party/StartGamePartyAction.h"
#include "model/Config.h"
#include "base/Format.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"

namespace cv {

// The cursor keeps a raw pointer back to this player, which holds because it is a member and dies
// with its owner.
Player::Player(cv::Model* model) : _model(model), _cameraPresets(PresetCount), _cursor(this) {}

// Throws std::bad_weak_ptr when no shared_ptr owns the player, so it can't be used during
// construction.
std::shared_ptr<Player> Player::Self() { return shared_from_this(); }

SeatColor Player::Color() const {
    auto seat = Seat();
    return seat ? seat->Color() : SeatColor::Unknown;
}

bool Player::Host() const {
    // The id must be positive, so a disposed player, whose id is -1, is not taken for the host.
    return _id > 0 && _model && _model->HostUserId() && *_model->HostUserId() == _id;
}

std::shared_ptr<CameraPresetArray> Player::CameraPresets() {
    // An aliasing pointer: it points at the seat's presets but shares ownership of the seat, so
    // the array stays valid while the caller holds it.
    if (auto seat = Seat()) return std::shared_ptr<CameraPresetArray>(seat, &seat->CameraPresets());
    // lock() yields an empty owner instead of throwing when the player has no shared_ptr. The
    // result then still points at the presets but does not keep the player alive.
    return std::shared_ptr<CameraPresetArray>(weak_from_this().lock(), &_cameraPresets);
}

// Writes the player's own presets even while seated, when CameraPresets returns the seat's.
// Surplus input is ignored, and a shorter input leaves the remaining slots as they were.
void Player::SetCameraPresets(const CameraPresetArray& presets) {
    size_t n = std::min(presets.size(), _cameraPresets.size());
    for (size_t i = 0; i < n; ++i) _cameraPresets[i] = presets[i];
}

bool Player::AbleInteractWithScene() const {
    if (!_model) return false;
    auto mode = _model->Mode();
    if (mode == ModelMode::Demo) {
        // Demo mode asks for the seat of the current player, not of this one.
        auto current = _model->CurrentPlayer();
        if (!current || !current->Seat()) return false;
    }
    bool result = true;
    // With a game present the answer starts from false: this player needs a seat and a party that
    // is Playing or Scoring. On the phone client Status() reports Awaiting and Frozen as Playing,
    // so those pass too. Without a game the result stays true.
    if ((mode == ModelMode::Game || mode == ModelMode::DemoGame) && _model->CurrentGame()) {
        auto party = _model->CurrentGame()->CurrentParty();
        result = false;
        if (party && Seat()) {
            auto status = party->Status();
            result = status == GamePartyStatus::Playing || status == GamePartyStatus::Scoring;
        }
    }
    auto turnControl = _model->TurnControl();
    if (turnControl && turnControl->IsAllowed()) {
        auto step = turnControl->CurrentStep();
        bool strict = step && step->TurnControlType == TurnControlType::TurnByTurn && step->TurnByTurnControl &&
                      step->TurnByTurnControl->Strict;
        // Strict turn order can only take permission away. A player already refused by the party
        // check stays refused even on their own turn.
        if (strict) result = result && turnControl->IsMakingTurnCurrent();
    }
    return result;
}

bool Player::AbleJoinSeat(const cv::Seat* seat) const {
    if (!seat || !_model || seat->PlayerId()) return false;
    auto mode = _model->Mode();
    if (mode == ModelMode::Demo || mode == ModelMode::DemoGame) return true;
    if (mode != ModelMode::Game) return false;
    auto game = _model->CurrentGame();
    auto party = game ? game->CurrentParty() : nullptr;
    // Before a party exists, a free seat in Game mode is open.
    if (!party) return true;
    switch (party->Status()) {
        case GamePartyStatus::Awaiting:
        case GamePartyStatus::Playing:
        case GamePartyStatus::Unknown:
        case GamePartyStatus::Frozen:
            return true;
        // ReadyCheck, Scoring, Finished and Archived end up here, so nobody sits down while scores
        // are being settled.
        default:
            return false;
    }
}

// Uses the model without a null test; the caller must have checked it, as GetMainActions does. One
// of three grounds is enough: this player is the host, the table settings allow it to a seated
// player, or the model's current player is the host.
bool Player::MayManageParty() const {
    auto setup = _model->Setup();
    auto seat = Seat();
    auto current = _model->CurrentPlayer();
    bool settingsAllow = setup && setup->TableSettings && setup->TableSettings->AllowManageParty && seat &&
                         seat->HasPlayer();
    bool hostIsCurrent = current && _model->HostUserId() && *_model->HostUserId() == current->Id();
    return Host() || settingsAllow || hostIsCurrent;
}

// Entries are returned in the order they are added. Without a model, or in Undefined mode, the
// list is empty.
std::vector<std::shared_ptr<IAction>> Player::GetMainActions() {
    std::vector<std::shared_ptr<IAction>> actions;
    if (!_model) return actions;
    auto* model = _model;
    const auto& config = Config::Instance();
    // A missing content id becomes 0, so the Demo and DemoGame cases test ContentId before they
    // use this value.
    int64_t tableId = model->ContentId().value_or(0);
    auto self = Self();
    auto leaveOwnSeat = [&] {
        auto seat = Seat();
        // The seat must name this very player, so the entry leaves one's own place and is not a
        // forced removal.
        if (seat && seat->PlayerId() && *seat->PlayerId() == _id)
            actions.push_back(std::make_shared<LeaveSeatAction>(false, seat, true));
    };
    switch (model->Mode()) {
        case ModelMode::Undefined:
            break;
        case ModelMode::Preview:
            actions.push_back(std::make_shared<ExitGameAction>(self));
            break;
        case ModelMode::Setup:
            actions.push_back(std::make_shared<SaveSetupAction>(model));
            actions.push_back(std::make_shared<SaveAndPublishSetupAction>(model));
            actions.push_back(std::make_shared<ShowSettingsDialogAction>(model));
            actions.push_back(std::make_shared<ExitGameAction>(self));
            break;
        case ModelMode::Game: {
            auto game = model->CurrentGame();
            if (game && MayManageParty()) {
                bool seated = model->HasPlayersOnseats();
                auto party = game->CurrentParty();
                auto reset = [&] { actions.push_back(std::make_shared<ResetGamePartyAction>(model, tableId)); };
                if (!party) {
                    if (seated) actions.push_back(std::make_shared<StartGamePartyAction>(model, tableId));
                } else {
                    // On the phone client this call turns Awaiting and Frozen into Playing, so
                    // their cases below are not reached there.
                    switch (party->Status()) {
                        case GamePartyStatus::Unknown:
                        case GamePartyStatus::Finished:
                            reset();
                            break;
                        case GamePartyStatus::Awaiting:
                            if (seated) actions.push_back(std::make_shared<StartGamePartyAction>(model, tableId));
                            reset();
                            break;
                        case GamePartyStatus::Playing:
                            // In HotSeat mode a running party gets no pause or finish entry, only
                            // the reset.
                            if (config.PlayMode() != PlayMode::HotSeat) {
                                actions.push_back(std::make_shared<PauseGamePartyAction>(model, tableId));
                                actions.push_back(std::make_shared<FinishGamePartyAction>(model, tableId));
                            }
                            reset();
                            break;
                        case GamePartyStatus::Frozen:
                            if (seated) actions.push_back(std::make_shared<ResumeGamePartyAction>(model, tableId));
                            reset();
                            break;
                        case GamePartyStatus::Scoring:
                            // Unlike the Frozen case, resuming from Scoring doesn't ask for seated
                            // players, and no reset is offered.
                            actions.push_back(std::make_shared<ResumeGamePartyAction>(model, tableId));
                            break;
                        default:
                            break;
                    }
                }
                auto current = model->CurrentPlayer();
                bool hostIsCurrent = current && model->HostUserId() && *model->HostUserId() == current->Id();
                // Narrower than MayManageParty: a player who manages the party only through the
                // table settings doesn't get this entry.
                if (Host() || hostIsCurrent) actions.push_back(std::make_shared<AbandonGamePartyAction>(model, tableId));
            }
            leaveOwnSeat();
            if (!config.IsWebGl()) actions.push_back(std::make_shared<ShowSettingsDialogAction>(model));
            actions.push_back(std::make_shared<ExitGameAction>(self));
            break;
        }
        case ModelMode::Demo:
            if (model->ContentId()) {
                if (config.IsMobile()) actions.push_back(std::make_shared<ResetGamePartyAction>(model, tableId));
                else actions.push_back(std::make_shared<RestartGamePartyAction>(model, tableId));
            }
            if (!config.IsWebGl() && !config.IsMobile())
                actions.push_back(std::make_shared<ShowSettingsDialogAction>(model));
            if (config.IsMobile()) {
                actions.push_back(std::make_shared<ShowRulesAction>(model));
                actions.push_back(std::make_shared<GoToMenuAction>(model));
            } else {
                actions.push_back(std::make_shared<LearnMoreAction>(self));
            }
            break;
        case ModelMode::DemoGame: {
            auto game = model->CurrentGame();
            auto party = game ? game->CurrentParty() : nullptr;
            auto current = model->CurrentPlayer();
            if (party && current && current->Seat() && model->ContentId()) {
                // Starting needs a waiting party and somebody seated, while the reset below is
                // offered in every party state.
                if (party->Status() == GamePartyStatus::Awaiting && model->HasPlayersOnseats())
                    actions.push_back(std::make_shared<StartGamePartyAction>(model, tableId));
                actions.push_back(std::make_shared<ResetGamePartyAction>(model, tableId));
            }
            if (!config.IsWebGl()) actions.push_back(std::make_shared<ShowSettingsDialogAction>(model));
            leaveOwnSeat();
            actions.push_back(std::make_shared<ExitGameAction>(self));
            break;
        }
    }
    return actions;
}

std::vector<std::shared_ptr<IAction>> Player::GetSeatActions(const std::shared_ptr<cv::Seat>& target) {
    std::vector<std::shared_ptr<IAction>> actions;
    if (!target || !_model) return actions;
    auto* model = _model;
    auto seats = model->Seats();
    auto current = model->CurrentPlayer();
    bool emptySeat = std::any_of(seats.begin(), seats.end(), [](const auto& s) { return !s->HasPlayer(); });
    // Only occupied seats use up a colour. With a player on a red seat and an empty blue seat,
    // blue still counts as free.
    bool freeColor = std::any_of(
        SeatColorExtension::AvailableColors.begin(), SeatColorExtension::AvailableColors.end(), [&](SeatColor c) {
            return std::none_of(seats.begin(), seats.end(),
                                [&](const auto& s) { return s->HasPlayer() && s->Color() == c; });
        });
    auto setup = model->Setup();
    auto currentSeat = current ? current->Seat() : nullptr;
    // The host right is tested on this player, but the settings right on the seat of the model's
    // current player.
    bool mayManagePlayers = Host() || (setup && setup->TableSettings && setup->TableSettings->AllowManagePlayers &&
                                       currentSeat && currentSeat->HasPlayer());
    auto leaveEntry = [&] {
        // Forced unless the target seat belongs to the current player. With current id 5, a seat
        // held by 5 gives false; one held by 7, or one without a player id, gives true.
        bool forced = !target->PlayerId() || !current || *target->PlayerId() != current->Id();
        actions.push_back(std::make_shared<LeaveSeatAction>(forced, target, false));
    };
    switch (model->Mode()) {
        case ModelMode::Setup:
            actions.push_back(std::make_shared<SeatRequestCameraUpdateAction>(target));
            actions.push_back(std::make_shared<GoToSeatCameraAction>(target));
            actions.push_back(std::make_shared<SeatRequestColorChangeAction>(target));
            // A seat can go only with an empty hand and more than two seats at the table, so three
            // may become two but two stay.
            if (target->HandSize() == 0 && seats.size() > 2) actions.push_back(std::make_shared<RemoveSeatAction>(target));
            // Offered up to seven seats, so the entry disappears at eight.
            if (seats.size() <= 7) actions.push_back(std::make_shared<AddSeatAction>(target));
            break;
        case ModelMode::Game:
            if (Config::Instance().PlayMode() == PlayMode::HotSeat) break;
            // A player may leave their own seat without management rights; emptying someone else's
            // needs them.
            if (target->HasPlayer() && (target->IsCurrentPlayerSeat() || mayManagePlayers)) leaveEntry();
            if ((emptySeat || freeColor) && mayManagePlayers)
                actions.push_back(std::make_shared<SeatRequestColorChangeAction>(target));
            break;
        case ModelMode::DemoGame:
            // No management right is asked for here: leaving is offered for whichever occupied
            // seat is the target.
            if (target->HasPlayer()) leaveEntry();
            if (emptySeat && Seat()) actions.push_back(std::make_shared<SeatRequestColorChangeAction>(target));
            break;
        default:
            break;
    }
    return actions;
}

std::shared_ptr<IAction> Player::GetFriendAction(ActionType type, int64_t userId) const {
    if (type == ActionType::AddFriend) return std::make_shared<AddFriendAction>(userId);
    if (type == ActionType::RemoveFriend) return std::make_shared<RemoveFriendAction>(userId);
    // Other action types give null, which the caller has to expect.
    return nullptr;
}

void Player::PromoteToHost() {
    auto current = _model ? _model->CurrentPlayer() : nullptr;
    // Compared by id, so a second object for the same user also counts as the current player.
    if (current && current->Id() == _id) return;
    PromoteHostAction(Self()).Execute();
}

void Player::QuitApp() {
    // Compares the object itself rather than the id, so only the model's own current player
    // instance can quit.
    if (!_model || _model->CurrentPlayer().get() != this) return;
    ExitGameAction(Self()).Execute();
}

void Player::SetAfk(cv::AfkStatus status) {
    if (auto seat = Seat()) SetAfkStatusAction(seat, status).Execute();
}

void Player::SaveCameraPreset(int32_t presetIndex, const Vector3& position, float angle, float zoom, float rotation,
                              bool notify) {
    SavePlayerCameraSettingsAction(Self(), presetIndex, std::make_shared<CameraSettings>(position, angle, zoom, rotation),
                                   notify)
        .Execute();
}

// Empties the player's own slots and leaves the presets of a seat alone.
void Player::ResetCameraPresetsLocal() { _cameraPresets.assign(PresetCount, nullptr); }

bool Player::SendChatMessage(const std::string& text) {
    // Empty text or a missing content id is refused before the mode is looked at. True means the
    // command was executed, not that the message was delivered.
    if (!_model || text.empty() || !_model->ContentId()) return false;
    auto mode = _model->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return false;
    SendChatMessageAction(Self(), *_model->ContentId(), text).Execute();
    return true;
}

// Joins both ids, so one user on two network ids gets two values: id 12 on network 3 gives "12-3".
std::string Player::UniqueId() const { return Format("{0}-{1}", _id, _networkId); }

std::string Player::ToString() const { return Format("{0}({1})", _displayName, _id); }

void Player::Dispose() {
    _steamId = 0;
    _networkId = -1;
    // With the model gone, the permission checks, the action lists and SendChatMessage return at
    // their first test.
    _model = nullptr;
    _id = -1;
    _isMaster = false;
    _status = PlayerStatus::Offline;
}

}  // namespace cv
