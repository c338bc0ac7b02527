// How soon a move reaches the other player: client A's room client raises the move message
// a drag sends, the room server (tools/roomd, started for the run) relays it, and client B's
// game connection hands it to the model, whose element then stands at the new position. The
// baseline is a bare ENet round trip of a packet of the same size between two hosts of this
// process, in the same run. Both loops poll without waiting, so neither holds a pump
// interval; times are measured per message (manual time).
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Card.h"
#include "model/Config.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/PhotonCloudClient.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"
#include "service/records/ManifestInfo.h"
#include "support/RoomdProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t ContentId = 4711;
constexpr int32_t MovedElement = 5;
constexpr int32_t PlayerA = 22;
constexpr int32_t PlayerB = 11;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Polls `step` until `done`, at most a second; false when the time ran out.
template <class Done, class Step>
bool PollFor(Done&& done, Step&& step) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        step();
    }
    return true;
}

// The move of one element as a drag streams it (unreliable, to the others).
cv::RoomTable MoveMessage(float x) {
    return cv::RoomTable{{cv::ParameterCode::Element, int32_t{MovedElement}},
                         {cv::ParameterCode::Position, std::vector<float>{x, 0.05f, -3.5f}},
                         {cv::ParameterCode::Player, int32_t{PlayerA}}};
}

// B is this process's model on a real game connection; A a bare room client in the same room.
class TwoClients {
public:
    TwoClients() : _peer(_server.Address(), "app", "1.0") {
        cv::PlatformConsole::SetEnabled(false);
        auto& config = cv::Config::Instance();
        config.SetPhotonAddress(_server.Address());
        config.SetPhotonAppId("app");
        config.SetServerInstallation("bench");
        config.SetPlatform(cv::ClientPlatformType::Standalone);
        config.SetPlayMode(cv::PlayMode::Online);
        auto& model = cv::Model::Instance();
        model.SetMode(cv::ModelMode::Game);
        model.SetContentId(ContentId);
        model.CurrentPlayer()->SetId(PlayerB);
        model.ClearElements();
        auto card = std::make_shared<cv::Card>();
        auto manifest = std::make_shared<cv::ManifestInfo>();
        manifest->ElementType = cv::GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetId(MovedElement);
        model.AddElementInternal(card, nullptr);
        _element = card;

        _connection = std::dynamic_pointer_cast<cv::PhotonConnection>(cv::RoomConnectionFactory().Create(&model));
        if (!_connection) throw std::runtime_error("no room connection");
        model.SetConnection(_connection);
        Require(PollFor([&] { return _connection->State() == cv::ConnectionState::Joined; }, [&] { Pump(); }), "B joins");
        _connection->Start();

        _peer.SetAutoJoinLobby(true);
        _peer.SetLocalProperties(cv::RoomTable{{"id", int32_t{PlayerA}}, {"master", false}});
        Require(_peer.ConnectToRegionMaster("eu"), "A connects");
        Require(PollFor([&] { return _peer.State() == cv::RoomClientState::JoinedLobby; }, [&] { Pump(); }), "A reaches the lobby");
        Require(_peer.OpJoinOrCreateRoom(_connection->Client()->CurrentRoom()->Name), "A joins");
        Require(PollFor([&] { return _peer.InRoom() && model.PlayerById(PlayerA); }, [&] { Pump(); }), "B sees A");
    }
    ~TwoClients() {
        _peer.Disconnect();
        _connection->Close();
        cv::Model::Instance().SetConnection(nullptr);
        cv::Model::Instance().ClearElements();
        cv::EventManager::Instance().Clear();
    }

    // Sends one move and waits until B's model holds it; the seconds it took, or a negative
    // number when it never came.
    double Move(float x) {
        const auto start = Clock::now();
        _peer.OpRaiseEvent(static_cast<uint8_t>(cv::NotificationCode::ElementMoved), MoveMessage(x), false,
                           cv::EventReceivers::Others);
        const bool arrived = PollFor([&] { return _element->State()->Position().X == x; }, [&] { _connection->Service(); });
        const auto end = Clock::now();
        _peer.Service();
        cv::EventManager::Instance().ProcessQueue();
        return arrived ? Seconds(start, end) : -1;
    }

private:
    static void Require(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("room set-up failed: ") + what);
    }
    void Pump() {
        _connection->Service();
        _peer.Service();
        cv::EventManager::Instance().ProcessQueue();
    }

    // The benchmark sends back to back, far faster than a drag: the server's flood limit is off.
    cv::test::RoomdProcess _server{5000, 0, {"--packets-per-second", "0"}};
    cv::RoomClient _peer;
    std::shared_ptr<cv::PhotonConnection> _connection;
    std::shared_ptr<cv::Element> _element;
};

// Times each iteration by what `measure` returns: its seconds, or a negative number when
// the message was lost, which ends the benchmark with `lost` as its error.
template <class Measure>
void TimeEach(benchmark::State& state, Measure&& measure, const char* lost) {
    for (auto _ : state) {
        const double seconds = measure();
        if (seconds < 0) {
            state.SkipWithError(lost);
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_MoveReachesOtherModel(benchmark::State& state) {
    TwoClients clients;
    float x = 0;
    TimeEach(state, [&] { return clients.Move(x += 0.25f); }, "a move never arrived");
}
BENCHMARK(BM_MoveReachesOtherModel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The baseline: two ENet hosts of this process, one packet there and back.
class EnetPair {
public:
    EnetPair() {
        cv::EnetLibrary::EnsureInitialized();
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = 0;
        _b = enet_host_create(&address, 1, cv::room::ChannelCount, 0, 0);
        _a = enet_host_create(nullptr, 1, cv::room::ChannelCount, 0, 0);
        if (!_a || !_b) throw std::runtime_error("no ENet hosts");
        address.port = _b->address.port;
        _toB = enet_host_connect(_a, &address, cv::room::ChannelCount, 0);
        if (!PollFor([&] { return _toA && _toB->state == ENET_PEER_STATE_CONNECTED; }, [&] {
                Drain(_a);
                Drain(_b);
            }))
            throw std::runtime_error("ENet hosts did not connect");
    }
    ~EnetPair() {
        enet_peer_disconnect_now(_toB, 0);
        enet_host_destroy(_a);
        enet_host_destroy(_b);
    }

    // One packet from A to B and B's answer back; the seconds it took, negative when lost.
    double RoundTrip(const std::vector<uint8_t>& bytes) {
        const auto start = Clock::now();
        Send(_a, _toB, bytes);
        bool ok = PollFor([&] { return Drain(_b) > 0; }, [] {});
        if (ok) {
            Send(_b, _toA, bytes);
            ok = PollFor([&] { return Drain(_a) > 0; }, [] {});
        }
        const auto end = Clock::now();
        return ok ? Seconds(start, end) : -1;
    }

private:
    static void Send(ENetHost* host, ENetPeer* peer, const std::vector<uint8_t>& bytes) {
        enet_peer_send(peer, cv::room::Channel, enet_packet_create(bytes.data(), bytes.size(), 0));
        enet_host_flush(host);
    }
    // Takes in what arrived; the number of packets received.
    int Drain(ENetHost* host) {
        int received = 0;
        ENetEvent ev;
        while (enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT && host == _b) _toA = ev.peer;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                ++received;
                enet_packet_destroy(ev.packet);
            }
        }
        return received;
    }

    ENetHost* _a = nullptr;
    ENetHost* _b = nullptr;
    ENetPeer* _toB = nullptr;
    ENetPeer* _toA = nullptr;
};

void BM_BareEnetRoundTrip(benchmark::State& state) {
    EnetPair pair;
    cv::room::Packet packet;
    packet.Kind = cv::room::PacketKind::Event;
    packet.Code = static_cast<uint8_t>(cv::NotificationCode::ElementMoved);
    packet.Parameters = cv::RoomTable{{uint8_t{254}, int32_t{2}}, {uint8_t{245}, MoveMessage(1.25f)}};
    const auto bytes = cv::room::EncodePacket(packet);
    TimeEach(state, [&] { return pair.RoundTrip(bytes); }, "a packet was lost");
}
BENCHMARK(BM_BareEnetRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
