// How soon a move reaches the other player, as the player feels it: from the sender's move
// command (MoveElementAction::Execute, the local change and the room message a drag sends) to
// the moment the receiver's model has the card at the new place, through the room server
// (tools/roomd, started for the run). The receiver is a client process of its own
// (bench/peer), stamping the steady clock that every process of this machine shares as its
// model changes; both clients poll without waiting, so no pump interval stands in between.
// The baseline is a bare ENet round trip of a packet of the same size between two hosts of
// this process, in the same run: two hops, as the move's two (to the server and on).
// Times are measured per message (manual time).
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "OnlineTable.h"
#include "commands/element/MoveElementAction.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"
#include "support/RoomdProcess.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t Sender = 22;
constexpr int32_t Receiver = 11;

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
    return cv::RoomTable{{cv::ParameterCode::Element, int32_t{cv::bench::OnlineTable::CardId}},
                         {cv::ParameterCode::Position, std::vector<float>{x, 0.05f, -3.5f}},
                         {cv::ParameterCode::Player, int32_t{Sender}}};
}

// The receiving client (bench/peer) as a process of its own; its lines are read with a bound.
class PeerProcess {
public:
    PeerProcess(const std::string& room, int32_t user) {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("no pipes for the peer");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        for (int fd : {input[0], input[1], output[0], output[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> args = {CV_BENCH_PEER_PATH, "--room", room, "--user", std::to_string(user)};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        _in = input[1];
        _out = output[0];
        signal(SIGPIPE, SIG_IGN);
        if (rc != 0) {
            _pid = -1;
            throw std::runtime_error("the peer did not start");
        }
    }
    ~PeerProcess() {
        close(_in);  // the peer ends when its input closes
        if (_pid > 0) {
            for (int i = 0; i < 200 && waitpid(_pid, nullptr, WNOHANG) == 0; ++i) usleep(10000);
            if (waitpid(_pid, nullptr, WNOHANG) == 0) {
                kill(_pid, SIGKILL);
                waitpid(_pid, nullptr, 0);
            }
        }
        close(_out);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The next line, or empty when none came within `ms`.
    std::string ReadLine(int ms) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (auto end = _pending.find('\n'); end != std::string::npos) {
                std::string line = _pending.substr(0, end);
                _pending.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return {};
            pollfd out{_out, POLLIN, 0};
            if (poll(&out, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(_out, buffer, sizeof buffer);
            if (n <= 0) return {};
            _pending.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _pending;
};

// The sender is this process's model at the table; the receiver, the peer process.
class MoveAcrossTheTable {
public:
    MoveAcrossTheTable() : _table(_server.Address(), Sender), _peer(_server.Address(), Receiver) {
        if (_peer.ReadLine(10000) != "ready") throw std::runtime_error("the peer did not join the table");
    }

    // One move from the sender's command to the receiver's model; the seconds it took, or a
    // negative number when it never came.
    double Move(float x) {
        const auto start = Clock::now();
        cv::MoveElementAction(_table.TheCard(), cv::Vector3(x, 0.05f, -3.5f)).Execute();
        const std::string line = _peer.ReadLine(1000);
        _table.Pump();
        double moved = 0;
        long long at = 0;
        if (std::sscanf(line.c_str(), "moved %lf %lld", &moved, &at) != 2 || static_cast<float>(moved) != x) return -1;
        const Clock::time_point changed(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(at)));
        return Seconds(start, changed);
    }

private:
    // The benchmark sends back to back, far faster than a drag: the server's flood limit is off.
    cv::test::RoomdProcess _server{5000, 0, {"--packets-per-second", "0"}};
    cv::bench::OnlineTable _table;
    PeerProcess _peer;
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
    MoveAcrossTheTable table;
    float x = 0;
    TimeEach(state, [&] { return table.Move(x += 0.25f); }, "a move never arrived");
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
