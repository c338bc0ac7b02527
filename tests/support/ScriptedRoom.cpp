/*
 * Carries messages between the model and the scripted peers, in both directions. What the model
 * sends arrives in the connection's Notify, which records it and may loop it back; what a peer
 * sends goes through Deliver to the same handlers. There is no thread or queue here: each delivery
 * is made inside the call that sends.
 */
#include "support/ScriptedRoom.h"

#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/realtime/RoomEncoding.h"

namespace cv::test {

namespace {
// What is left of a table after the room client's encoding and decoding.
RoomTable OverTheWire(const RoomTable& data) { return RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(data)); }
}  // namespace

class ScriptedRoom::Connection : public GameConnection {
public:
    explicit Connection(Model* model) : Handlers(model) { SetState(ConnectionState::Joined); }
    void Start() override {}
    void Stop() override {}
    void Close() override {}
    int32_t GetScoringMasterId() override { return ScoringMaster; }
    void ClearScoringMaster() override { ScoringMaster = -1; }
    bool IsRoomStateChanged() override { return false; }
    void SyncPlayerProperties() override {}
    void Service() override {}
    void Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) override {
        RoomTable wire = OverTheWire(data);
        // Recorded before it is looped back, so anything a handler sends in answer stands after it
        // in the list. The loop uses actor 1, the local player's number.
        Sent.push_back({code, wire, reliable, sendAll});
        if (sendAll && Room) Room->Deliver(code, 1, wire);
    }

    NotificationHandlers Handlers;
    std::vector<Message> Sent;
    // Null once the room is gone; a connection still held elsewhere then records without
    // delivering.
    ScriptedRoom* Room = nullptr;
    int32_t ScoringMaster = -1;
};

ScriptedRoom::ScriptedRoom(Model* model) : _model(model) {
    _connection = GameConnection::Make<Connection>(model);
    _connection->Room = this;
    // With no current player yet, nobody is given actor 1 here, and looped-back messages can reach
    // the handlers with a null sender.
    if (auto local = model->CurrentPlayer()) local->SetNetworkId(1);
    model->SetConnection(_connection);
}

ScriptedRoom::~ScriptedRoom() {
    _connection->Room = nullptr;
    // A newer room may have installed its own connection already, as when ScriptedRoomFactory
    // replaces its room: the new one is built before the old one is destroyed, and must keep its
    // place.
    if (_model->Connection() == _connection) _model->SetConnection(nullptr);
}

ScriptedRoom::Peer& ScriptedRoom::AddPeer(int32_t actor, int32_t userId) {
    _model->JoinPlayer(userId, "Player " + std::to_string(userId), {}, nullptr, 0);
    auto player = _model->PlayerById(userId);
    player->SetNetworkId(actor);
    // Each peer has its own allocation, so the returned reference stays valid when the vector
    // grows.
    _peers.push_back(std::unique_ptr<Peer>(new Peer(this, actor, player)));
    return *_peers.back();
}

void ScriptedRoom::Peer::Send(NotificationCode code, const RoomTable& data) const {
    _room->Deliver(Byte(code), _actor, OverTheWire(data));
}

void ScriptedRoom::Deliver(uint8_t code, int32_t actor, const RoomTable& data) {
    if (code > 99) return;
    std::shared_ptr<Player> sender;
    for (const auto& player : _model->Players())
        if (player->NetworkId() == actor) {
            sender = player;
            sender->SetStatus(PlayerStatus::Online);
            break;
        }
    _connection->Handlers.Handle(code, sender, &data);
}

void ScriptedRoom::SetScoringMaster(int32_t userId) { _connection->ScoringMaster = userId; }

const std::vector<ScriptedRoom::Message>& ScriptedRoom::Sent() const { return _connection->Sent; }

std::vector<ScriptedRoom::Message> ScriptedRoom::SentWith(NotificationCode code) const {
    std::vector<Message> found;
    for (const auto& m : _connection->Sent)
        if (m.Code == Byte(code)) found.push_back(m);
    return found;
}

void ScriptedRoom::ClearSent() { _connection->Sent.clear(); }

}  // namespace cv::test
