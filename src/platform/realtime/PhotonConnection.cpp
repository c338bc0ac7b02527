#include "platform/realtime/PhotonConnection.h"

#include "model/Config.h"
#include "model/Model.h"
#include "model/Player.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/PhotonCloudClient.h"
#include "platform/realtime/PhotonCollectorStrategy.h"
#include "platform/realtime/PhotonHandlerStrategy.h"
#include "platform/realtime/PhotonThreadSupporter.h"
#include "platform/realtime/PropertiesCodes.h"
#include "platform/realtime/RoomStateService.h"
#include "service/ServerRegion.h"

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
    Client_.reset();
}

std::string PhotonConnection::GetServerRegion(const std::string& url) { return ServerRegion::FromAddress(url); }

void PhotonConnection::Create() {
    Initialize();
    if (Client_) _authAction = [this] { Client_->OpJoinOrCreateRoom(_roomNameName); };
}

void PhotonConnection::Initialize() {
    if (Client_) return;
    const std::string address = Config::Instance().PhotonAddress();
    const std::string region = GetServerRegion(address);
    auto log = Config::Instance().Log();
    log->Warn("<color=yellow>PHOTON SERVER REGION </color>" + region);
    log->Warn("<color=yellow>PHOTON SERVER ADRESS </color>" + address);
    Client_ = std::make_unique<PhotonCloudClient>(_model, this, address);
    Client_->SetAutoJoinLobby(true);
    if (PeerTimeoutMilliseconds > 0) Client_->SetPeerTimeoutMilliseconds(PeerTimeoutMilliseconds);
    if (!_photonThreadSupporter) _photonThreadSupporter = std::make_unique<PhotonThreadSupporter>(Client_.get());
    Client_->SetSentCountAllowance(7);
    Client_->SetQuickResendAttempts(3);
    SyncPlayerProperties();
    Client_->ConnectToRegionMaster(region);
}

void PhotonConnection::SetState(ConnectionState value) {
    if (value == State()) return;
    GameConnection::SetState(value);
    if (value == ConnectionState::Autheticated && _authAction) _authAction();
    auto log = Config::Instance().Log();
    log->ErrorFormat(">>>>>>> Photon connection. Check need dispose client.");
    if (_disposeClient && value == ConnectionState::Disconnected) {
        log->Error(std::string(">>>>>>> Photon connection. Before client dispose. Client exists: ") +
                   TrueFalse(Client_ != nullptr));
        // The client is reporting this change from inside its own call: it is released once
        // that call has returned (Close).
        _releaseDue = true;
    }
}

void PhotonConnection::ReleaseClient() {
    // Stop and join the acknowledgement thread first: nothing may touch a released client.
    if (_photonThreadSupporter) _photonThreadSupporter->DisposePhotonThread();
    Client_.reset();
    Config::Instance().Log()->Error(std::string(">>>>>>> Photon connection. After client dispose. Client exists: ") +
                                    TrueFalse(Client_ != nullptr));
}

std::optional<int32_t> PhotonConnection::PlayerNetworkId() const {
    if (!_model || !_model->CurrentPlayer()) return std::nullopt;
    return _model->CurrentPlayer()->NetworkId();
}

void PhotonConnection::Start() {
    _strategy = _strategy->SwitchTo(_handlerStrategy);
    PlatformConsole::Error("PhotonConnection.Start");
    PlatformConsole::Error(std::string("PhotonConnection. Has Clinet: ") + TrueFalse(Client_ != nullptr));
    if (Client_) Client_->RefreshPlayers(_model);
    RaiseStateChanged();
}

void PhotonConnection::Stop() {
    _strategy = _strategy->SwitchTo(_collectorStrategy);
    RaiseStateChanged();
}

void PhotonConnection::Close() {
    auto log = Config::Instance().Log();
    log->ErrorFormat(">>>>>>> Photon connection. Close.");
    _model = nullptr;
    _disposeClient = true;
    // Held-back events are never replayed now.
    _collectorStrategy->Clear();
    if (_photonThreadSupporter) _photonThreadSupporter->DisposePhotonThread();
    if (Client_) Client_->Disconnect();
    log->Error(std::string(">>>>>>> Photon connection. Client: ") + TrueFalse(Client_ != nullptr));
    if (Client_ && !_inService && (_releaseDue || Client_->State() == RoomClientState::Disconnected ||
                    Client_->State() == RoomClientState::Uninitialized))
        ReleaseClient();
    _releaseDue = false;
}

int32_t PhotonConnection::GetScoringMasterId() {
    if (!Client_) return -1;
    return Client_->GetScoringMasterId(_model);
}

void PhotonConnection::ClearScoringMaster() {
    if (Client_) Client_->ClearScoringMaster();
}

bool PhotonConnection::IsRoomStateChanged() { return _roomStateService->IsStateChanged(); }

void PhotonConnection::SyncPlayerProperties() {
    if (!Client_ || !_model || !_model->CurrentPlayer()) return;
    const auto& player = _model->CurrentPlayer();
    const Config& config = Config::Instance();
    RoomTable properties;
    properties.Set(PlayerPropertiesCode::Id, player->Id());
    if (!player->AvatarUri().empty()) properties.Set(PlayerPropertiesCode::Avatar, player->AvatarUri());
    properties.Set(PlayerPropertiesCode::Platform, static_cast<int32_t>(config.Platform()));
    properties.Set(PlayerPropertiesCode::Master, player->IsMaster());
    if (config.IsSteamBuild()) properties.Set(PlayerPropertiesCode::SteamId, config.SteamId());
    properties.Set(PlayerPropertiesCode::Name, player->DisplayName());
    Client_->SetNickName(player->DisplayName());
    Client_->SetLocalProperties(properties);
}

void PhotonConnection::Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) {
    // Only while the client is in the room (its own state): otherwise the message is lost.
    if (!Client_ || !Client_->InRoom()) return;
    Client_->OpRaiseEvent(code, RoomValue(data), reliable, sendAll ? EventReceivers::All : EventReceivers::Others);
    if (_roomStateService) _roomStateService->UpdateState(code);
}

void PhotonConnection::Service() {
    if (!Client_) return;
    // A handler may replace or close this connection while the client delivers: keep both
    // alive until the client's call has returned, and release the client only then.
    auto self = weak_from_this().lock();
    _inService = true;
    Client_->Service();
    _inService = false;
    if (_disposeClient && Client_) ReleaseClient();
}

}  // namespace cv
