#include "platform/realtime/PhotonClient.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/realtime/PeerText.h"
#include "platform/realtime/PropertiesCodes.h"

namespace cv {

namespace {

// An integer of any width as 64 bits; none for other types.
std::optional<int64_t> AnyInteger(const RoomValue* value) {
    if (!value) return std::nullopt;
    if (auto v = value->As<int64_t>()) return *v;
    if (auto v = value->As<int32_t>()) return *v;
    if (auto v = value->As<int16_t>()) return *v;
    if (auto v = value->As<uint8_t>()) return *v;
    return std::nullopt;
}

// The store id: its value as decimal text read back as a 64-bit integer; 0 when absent or
// not a number.
int64_t StoreId(const RoomValue* value) {
    if (!value) return 0;
    if (auto n = AnyInteger(value)) return *n;
    if (auto text = value->As<std::string>()) {
        int64_t parsed = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        if (ec == std::errc() && end == text->data() + text->size()) return parsed;
    }
    return 0;
}

}  // namespace

PhotonClient::PhotonClient(const std::string& address, const std::string& appId, const std::string& appVersion)
    : RoomClient(address, appId, appVersion) {
    Config::Instance().Log()->Debug("<color=magenta>PhotonClient </color>" + address);
}

void PhotonClient::RefreshPlayers(Model* model) {
    Config::Instance().Log()->Debug("PhotonConnection.RefreshPlayers");
    if (!model || !InRoom()) return;
    Room* room = CurrentRoom();
    auto log = Config::Instance().Log();

    // The table's store lobby: the first member stores it, later members find it.
    if (const RoomValue* lobby = room->Properties.Find(RoomPropertiesCode::SteamLobbyId)) {
        if (auto id = AnyInteger(lobby)) {
            model->SetSteamLobbyId(*id);
            log->Debug("<color=magenta>PhotonClient </color> <color=orange>Connecting to steam lobby from properties </color>" +
                       std::to_string(*id));
            EventManager::Instance().Queue(std::make_shared<Model::Events::ConnectToSteamEvent>(model));
        } else {
            log->Warn("<color=magenta>PhotonClient </color> The room's lobby id is not a number: " + PeerText(lobby->ToString()));
        }
    } else {
        log->Debug("<color=magenta>PhotonClient </color> <color=orange>Store lobby inside photon properties </color>" +
                   std::to_string(model->SteamLobbyId()));
        SetRoomProperties(RoomTable{{RoomPropertiesCode::SteamLobbyId, model->SteamLobbyId()}});
    }

    log->DebugFormat("<color=orange>Photon: Refresh Players, players count '{0}'.</color>", room->Members.size());
    // A snapshot: joining players may raise events whose subscribers use the client.
    const auto members = room->Members;
    const int32_t localId = model->CurrentPlayer() ? model->CurrentPlayer()->Id() : -1;
    const int32_t localActor = LocalActorNumber().value_or(0);
    // A member's "master" flag is only its own claim: it is taken once every member is
    // listed, and only where this client's election gives that member the role.
    std::vector<int32_t> claims;
    for (const auto& [actor, member] : members) {
        const int32_t id = member.Properties.TryGet<int32_t>(PlayerPropertiesCode::Id).value_or(-1);
        // The id is the member's own claim: a remote member that names the local user would
        // otherwise rebind and rename the local player.
        if (!member.IsLocal && model->CurrentPlayer() && id == localId) {
            log->Warn(Format("Room member {0} ('{1}') claims the local player's user id {2}; the claim is ignored",
                             member.ActorNumber, PeerText(member.NickName), id));
            continue;
        }
        if (member.IsLocal) {
            if (const auto& current = model->CurrentPlayer()) {
                current->SetNetworkId(member.ActorNumber);
                current->SetStatus(PlayerStatus::Online);
                current->SetSteamId(Config::Instance().SteamId());
                current->SetPlatform(Config::Instance().Platform());
                current->SetAfk(AfkStatus::Here);
            }
        }
        const std::string avatar = member.Properties.TryGet<std::string>(PlayerPropertiesCode::Avatar).value_or("");
        const auto platform = static_cast<ClientPlatformType>(
            member.Properties.TryGet<int32_t>(PlayerPropertiesCode::Platform).value_or(0));
        const int64_t storeId = StoreId(member.Properties.Find(PlayerPropertiesCode::SteamId));
        const bool master = member.Properties.TryGet<bool>(PlayerPropertiesCode::Master).value_or(false);
        std::string name = member.NickName;
        if (name.empty())
            if (auto text = member.Properties.Get<std::string>(PlayerPropertiesCode::Name)) name = *text;
        const auto players = model->Players();
        // A named copy: clang 14 lets no lambda capture a structured binding.
        const int32_t number = member.ActorNumber;
        const bool listed = std::any_of(players.begin(), players.end(),
                                        [number](const auto& p) { return p->NetworkId() == number; });
        model->JoinNetworkPlayer(id, name, member.ActorNumber, avatar, platform, false, storeId);
        if (!member.IsLocal && !listed && master) claims.push_back(member.ActorNumber);
    }
    for (int32_t actor : claims) {
        std::shared_ptr<Player> claimant;
        for (const auto& player : model->Players())
            if (player->NetworkId() == actor) claimant = player;
        if (!claimant) continue;
        // Members that were in the room before this client came hold a flag that an election
        // this client did not see gave them.
        if (model->ElectsMaster(*claimant, actor < localActor)) {
            claimant->SetIsMaster(true);
        } else {
            log->Warn(Format("Room member {0} ('{1}') claims the master role, which the election does not give it; "
                             "the claim is ignored",
                             actor, PeerText(claimant->DisplayName())));
        }
    }
    model->InitializeMasterClient();
}

int32_t PhotonClient::GetScoringMasterId(Model* model) {
    if (!model || !InRoom()) return -1;
    if (auto id = CurrentRoom()->Properties.TryGet<int32_t>(RoomPropertiesCode::ScoringMaster)) {
        auto player = model->PlayerById(*id);
        if (player && player->IsOnline()) return *id;
    }
    return SetCurentPlayerScoringMaster(model);
}

int32_t PhotonClient::SetCurentPlayerScoringMaster(Model* model) {
    const auto& current = model->CurrentPlayer();
    if (!current) return -1;
    const int32_t id = current->Id();
    // The claim holds only while the room still names whom this client saw (nobody, or a
    // player gone offline): of two clients claiming at once the room keeps the first, and the
    // other's copy gets the winner back.
    const RoomValue* seen = CurrentRoom()->Properties.Find(RoomPropertiesCode::ScoringMaster);
    const RoomTable expected{{RoomPropertiesCode::ScoringMaster, seen ? *seen : RoomValue()}};
    SetRoomProperties(RoomTable{{RoomPropertiesCode::ScoringMaster, id}}, &expected);
    Config::Instance().Log()->Debug(
        "<color=magenta>PhotonClient </color> <color=orange>Store Scoring Master inside room properties player id </color>" +
        std::to_string(id));
    return id;
}

void PhotonClient::ClearScoringMaster() {
    Room* room = CurrentRoom();
    if (!room) return;
    const RoomValue* seen = room->Properties.Find(RoomPropertiesCode::ScoringMaster);
    if (!seen) return;
    // Cleared in the room, not only here, so no client keeps the old master; only while the
    // room still names whom this client saw, so a newer claim made meanwhile stands.
    const RoomTable expected{{RoomPropertiesCode::ScoringMaster, *seen}};
    SetRoomProperties(RoomTable{{RoomPropertiesCode::ScoringMaster, RoomValue()}}, &expected);
}

}  // namespace cv
