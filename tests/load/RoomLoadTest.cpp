// Many members in one room, each sending events to all: every reliable event must reach
// every member, within a bounded time. The default run uses a smaller room; the full room of
// 200 members runs with CV_LOAD_FULL=1 (`CV_LOAD_FULL=1 ctest -L load`).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/realtime/RoomClient.h"
#include "support/RoomdProcess.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RoomdProcess;

namespace {

constexpr uint8_t LoadCode = 4;

// One member of the room. Only the thread that pumps it touches it while the room runs; the
// counts are atomic because the test's own thread reads them meanwhile.
class CountingClient : public RoomClient {
public:
    CountingClient(const std::string& address, int index, int members)
        : RoomClient(address, "app", "1.0"), Index(index), Next(members, 0) {}
    const int Index;
    // Per sender, the next sequence number expected: reliable events keep their order.
    std::vector<int32_t> Next;
    std::atomic<int64_t> Received{0};
    std::atomic<int64_t> OutOfOrder{0};
    // The member's own script, run by the thread that pumps it.
    bool JoinAsked = false;
    bool Joined = false;
    bool Full = false;
    bool Sent = false;

protected:
    void OnEvent(const RoomEvent& e) override {
        RoomClient::OnEvent(e);
        if (e.Code != LoadCode) return;
        const RoomTable* data = e.Content();
        if (!data) return;
        const auto from = data->TryGet<int32_t>(uint8_t{1});
        const auto seq = data->TryGet<int32_t>(uint8_t{2});
        if (!from || !seq || *from < 0 || static_cast<size_t>(*from) >= Next.size()) return;
        if (*seq != Next[*from]) ++OutOfOrder;
        Next[*from] = *seq + 1;
        ++Received;
    }
};

struct LoadFigures {
    int Members = 0;
    int EventsEach = 0;
    int Threads = 0;
    int64_t Expected = 0;
    int64_t Delivered = 0;
    int64_t OutOfOrder = 0;
    double JoinSeconds = 0;
    double DeliverySeconds = 0;
};

// What the members of one room share while their threads run them.
struct LoadRun {
    int Members = 0;
    int EventsEach = 0;
    // The member whose turn it is to join: they join one after another, as players arrive.
    std::atomic<int> JoinTurn{0};
    // Members that see the whole room.
    std::atomic<int> FullCount{0};
    std::atomic<bool> Go{false};
    std::atomic<bool> Stop{false};

    // One step of a member: pump it, then take its script's next step.
    void Step(CountingClient& c) {
        c.Service();
        if (!c.JoinAsked && c.State() == RoomClientState::JoinedLobby && JoinTurn == c.Index) {
            EXPECT_TRUE(c.OpJoinOrCreateRoom("load"));
            c.JoinAsked = true;
        }
        if (c.JoinAsked && !c.Joined && c.InRoom()) {
            c.Joined = true;
            ++JoinTurn;
        }
        const bool full = c.InRoom() && c.CurrentRoom()->Members.size() == static_cast<size_t>(Members);
        if (full != c.Full) {
            c.Full = full;
            FullCount += full ? 1 : -1;
        }
        if (Go && !c.Sent) {
            c.Sent = true;
            for (int seq = 0; seq < EventsEach; ++seq)
                EXPECT_TRUE(c.OpRaiseEvent(LoadCode, RoomTable{{uint8_t{1}, int32_t{c.Index}}, {uint8_t{2}, int32_t{seq}}},
                                           true, EventReceivers::All));
        }
    }
};

// The members are pumped on a few threads, each pumping its share: every real member pumps
// its own connection, and one thread pumping a full room falls so far behind that the
// server's resends, not the room, become the load. The server stays one process.
LoadFigures RunLoad(int members, int eventsEach, int timeoutMs) {
    RoomdProcess server(10000);
    LoadRun run;
    run.Members = members;
    run.EventsEach = eventsEach;
    std::vector<std::unique_ptr<CountingClient>> clients;
    for (int i = 0; i < members; ++i) {
        auto c = std::make_unique<CountingClient>(server.Address(), i, members);
        c->SetAutoJoinLobby(true);
        EXPECT_TRUE(c->ConnectToRegionMaster("eu"));
        clients.push_back(std::move(c));
    }
    // CV_LOAD_THREADS=1 shows the room pumped from one thread, for comparison.
    const char* threadsSetting = std::getenv("CV_LOAD_THREADS");
    const int threads = threadsSetting ? std::max(1, std::atoi(threadsSetting))
                                       : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
    std::vector<std::thread> pumps;
    for (int t = 0; t < threads; ++t)
        pumps.emplace_back([&, t] {
            while (!run.Stop) {
                for (int i = t; i < members; i += threads) run.Step(*clients[i]);
                std::this_thread::yield();
            }
        });

    LoadFigures figures;
    figures.Members = members;
    figures.EventsEach = eventsEach;
    figures.Threads = threads;
    figures.Expected = static_cast<int64_t>(members) * members * eventsEach;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(PollUntil([&] { return run.FullCount == members; }, nullptr, timeoutMs));
    const auto joined = std::chrono::steady_clock::now();
    figures.JoinSeconds = std::chrono::duration<double>(joined - start).count();

    run.Go = true;
    auto delivered = [&] {
        int64_t n = 0;
        for (auto& c : clients) n += c->Received;
        return n;
    };
    PollUntil([&] { return delivered() == figures.Expected; }, nullptr, timeoutMs);
    figures.DeliverySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - joined).count();
    run.Stop = true;
    for (auto& pump : pumps) pump.join();
    figures.Delivered = delivered();
    for (auto& c : clients) figures.OutOfOrder += c->OutOfOrder;
    if (figures.Delivered != figures.Expected) {
        const std::string log = server.Log();
        size_t lines = 0;
        for (size_t at = log.find("leave room"); at != std::string::npos; at = log.find("leave room", at + 1)) ++lines;
        int inRoom = 0;
        for (auto& c : clients) inRoom += c->InRoom();
        std::printf("room load: %zu members left the room on the server; %d clients still in it\n", lines, inRoom);
        if (auto at = log.find("leave room"); at != std::string::npos)
            std::printf("room load: first: %s\n", log.substr(at, log.find('\n', at) - at).c_str());
        if (auto at = log.find("dropped member"); at != std::string::npos)
            std::printf("room load: %s\n", log.substr(at, log.find('\n', at) - at).c_str());
    }
    std::printf("room load: %d members on %d threads, %d events each to all, %lld of %lld delivered (%lld out of "
                "order), joined in %.2f s, delivered in %.2f s\n",
                figures.Members, figures.Threads, figures.EventsEach, static_cast<long long>(figures.Delivered),
                static_cast<long long>(figures.Expected), static_cast<long long>(figures.OutOfOrder),
                figures.JoinSeconds, figures.DeliverySeconds);
    return figures;
}

void ExpectEverythingArrived(const LoadFigures& f) {
    EXPECT_EQ(f.Delivered, f.Expected);
    EXPECT_EQ(f.OutOfOrder, 0);
}

}  // namespace

TEST(RoomLoad, EveryReliableEventReachesEveryMemberOfABusyRoom) {
    ExpectEverythingArrived(RunLoad(40, 10, 60000));
}

TEST(RoomLoad, FullRoomOfTwoHundredMembers) {
    if (!std::getenv("CV_LOAD_FULL")) GTEST_SKIP() << "the full room runs with CV_LOAD_FULL=1 (ctest -L load)";
    ExpectEverythingArrived(RunLoad(200, 10, std::getenv("CV_LOAD_TIMEOUT_MS") ? std::atoi(std::getenv("CV_LOAD_TIMEOUT_MS")) : 120000));
}
