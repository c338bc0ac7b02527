#include "platform/realtime/PhotonConnection.h"

#include "base/RunContained.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/realtime/PhotonCloudClient.h"
#include "platform/realtime/PhotonCollectorStrategy.h"
#include "platform/realtime/PhotonHandlerStrategy.h"
#include "platform/realtime/PhotonThreadSupporter.h"
#include "platform/realtime/PropertiesCodes.h"
#include "platform/realtime/RoomStateService.h"
#include "service/connection/ServerRegion.h"

namespace cv {

uint32_t PhotonConnection::PeerTimeoutMilliseconds = 0;

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

PhotonConnection::PhotonConnection(Model* model, std::string roomName)
    : _model(model), _roomNameName(std::move(roomName)) {
    _collectorStrategy = std::make_shared<PhotonCollectorStrategy>();
    _roomStateService = std::make_unique<RoomStateService>(model, this);
    _handlerStrategy = std::make_shared<PhotonHandlerStrategy>(model, _roomStateService.get());
    _strategy = _collectorStrategy;
}

PhotonConnection::~PhotonConnection() {
    // The thread must be gone before the client it serves.
    if (_photonThreadSupporter) _photonThreadSupporter->DisposePhotonThread();
    _client.reset();
}

std::string PhotonConnection::GetServerRegion(const std::string& url) { return ServerRegion::FromAddress(url); }

void PhotonConnection::Create() {
    Initialize();
    if (_client) _authAction = [this] { _client->OpJoinOrCreateRoom(_roomNameName); };
}

void PhotonConnection::Initialize() {
    if (_client) return;
    const std::string address = Config::Instance().PhotonAddress();
    const std::string region = GetServerRegion(address);
    auto log = Config::Instance().Log();
    log->Warn("<color=yellow>PHOTON SERVER REGION </color>" + region);
    log->Warn("<color=yellow>PHOTON SERVER ADRESS </color>" + address);
    _client = std::make_unique<PhotonCloudClient>(_model, this, address);
    // The room server of the configured address learns from the session who this member is.
    _client->SetAuthToken(HttpWebClientFactory::SessionToken);
    _client->SetAutoJoinLobby(true);
    if (PeerTimeoutMilliseconds > 0) _client->SetPeerTimeoutMilliseconds(PeerTimeoutMilliseconds);
    if (!_photonThreadSupporter) _photonThreadSupporter = std::make_unique<PhotonThreadSupporter>(_client.get());
    _client->SetSentCountAllowance(7);
    _client->SetQuickResendAttempts(3);
    SyncPlayerProperties();
    _client->ConnectToRegionMaster(region);
}

void PhotonConnection::SetState(ConnectionState value) {
    if (value == State()) return;
    GameConnection::SetState(value);
    if (value == ConnectionState::Autheticated && _authAction) _authAction();
    auto log = Config::Instance().Log();
    log->Debug(">>>>>>> Photon connection. Check need dispose client.");
    if (_disposeClient && value == ConnectionState::Disconnected) {
        log->Debug(std::string(">>>>>>> Photon connection. Before client dispose. Client exists: ") +
                   TrueFalse(_client != nullptr));
        // The client is reporting this change from inside its own call: it is released once
        // that call has returned (Close).
        _releaseDue = true;
    }
}

void PhotonConnection::ReleaseClient() {
    // Stop and join the acknowledgement thread first: nothing may touch a released client.
    if (_photonThreadSupporter) _photonThreadSupporter->DisposePhotonThread();
    _client.reset();
    Config::Instance().Log()->Debug(std::string(">>>>>>> Photon connection. After client dispose. Client exists: ") +
                                    TrueFalse(_client != nullptr));
}

std::optional<int32_t> PhotonConnection::PlayerNetworkId() const {
    if (!_model || !_model->CurrentPlayer()) return std::nullopt;
    return _model->CurrentPlayer()->NetworkId();
}

void PhotonConnection::Start() {
    _strategy = _strategy->SwitchTo(_handlerStrategy);
    Config::Instance().Log()->Debug("PhotonConnection.Start");
    Config::Instance().Log()->Debug(std::string("PhotonConnection. Has Clinet: ") + TrueFalse(_client != nullptr));
    if (_client) _client->RefreshPlayers(_model);
    RaiseStateChanged();
}

void PhotonConnection::Stop() {
    _strategy = _strategy->SwitchTo(_collectorStrategy);
    RaiseStateChanged();
}

void PhotonConnection::Close() {
    auto log = Config::Instance().Log();
    log->Debug(">>>>>>> Photon connection. Close.");
    _model = nullptr;
    _disposeClient = true;
    // Held-back events are never replayed now.
    _collectorStrategy->Clear();
    if (_photonThreadSupporter) _photonThreadSupporter->DisposePhotonThread();
    if (_client) _client->Disconnect();
    log->Debug(std::string(">>>>>>> Photon connection. Client: ") + TrueFalse(_client != nullptr));
    if (_client && !_inService && (_releaseDue || _client->State() == RoomClientState::Disconnected ||
                    _client->State() == RoomClientState::Uninitialized))
        ReleaseClient();
    _releaseDue = false;
}

int32_t PhotonConnection::GetScoringMasterId() {
    if (!_client) return -1;
    return _client->GetScoringMasterId(_model);
}

void PhotonConnection::ClearScoringMaster() {
    if (_client) _client->ClearScoringMaster();
}

bool PhotonConnection::IsRoomStateChanged() { return _roomStateService->IsStateChanged(); }

void PhotonConnection::SyncPlayerProperties() {
    if (!_client || !_model || !_model->CurrentPlayer()) return;
    const auto& player = _model->CurrentPlayer();
    const Config& config = Config::Instance();
    RoomTable properties;
    properties.Set(PlayerPropertiesCode::Id, player->Id());
    if (!player->AvatarUri().empty()) properties.Set(PlayerPropertiesCode::Avatar, player->AvatarUri());
    properties.Set(PlayerPropertiesCode::Platform, static_cast<int32_t>(config.Platform()));
    properties.Set(PlayerPropertiesCode::Master, player->IsMaster());
    if (config.IsSteamBuild()) properties.Set(PlayerPropertiesCode::SteamId, config.SteamId());
    properties.Set(PlayerPropertiesCode::Name, player->DisplayName());
    _client->SetNickName(player->DisplayName());
    _client->SetLocalProperties(properties);
}

void PhotonConnection::Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) {
    // Only while the client is in the room (its own state): otherwise the message is lost.
    if (!_client || !_client->InRoom()) return;
    _client->OpRaiseEvent(code, RoomValue(data), reliable, sendAll ? EventReceivers::All : EventReceivers::Others);
    if (_roomStateService) _roomStateService->UpdateState(code);
}

bool PhotonConnection::Fits(uint8_t code, const RoomTable& data) const {
    return !_client || _client->EventFits(code, RoomValue(data));
}

void PhotonConnection::Service() {
    if (!_client) return;
    // A handler may replace or close this connection while the client delivers: keep both
    // alive until the client's call has returned, and release the client only then.
    auto self = weak_from_this().lock();
    // The pump is a boundary: whatever it throws is logged here, so that the in-service mark
    // is always cleared and a closed connection's client is still released.
    _inService = true;
    RunContained("The room connection's pump failed", [&] { _client->Service(); });
    _inService = false;
    if (_disposeClient && _client) ReleaseClient();
}

}  // namespace cv
