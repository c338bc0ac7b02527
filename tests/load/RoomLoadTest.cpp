// Many members in one room, each sending events to all: every reliable event must reach
// every member, within a bounded time. The default run uses a smaller room; the full room of
// 200 members runs with CV_LOAD_FULL=1 (`CV_LOAD_FULL=1 ctest -L load`).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/realtime/RoomClient.h"
#include "support/RoomdProcess.h"

using namespace cv;
using cv::test::PollUntil;
using cv::test::RoomdProcess;

namespace {

constexpr uint8_t LoadCode = 4;

class CountingClient : public RoomClient {
public:
    explicit CountingClient(const std::string& address) : RoomClient(address, "app", "1.0") {}
    // Per sender, the next sequence number expected: reliable events keep their order.
    std::vector<int32_t> Next;
    int64_t Received = 0;
    int64_t OutOfOrder = 0;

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
    int64_t Expected = 0;
    int64_t Delivered = 0;
    int64_t OutOfOrder = 0;
    double JoinSeconds = 0;
    double DeliverySeconds = 0;
};

LoadFigures RunLoad(int members, int eventsEach, int timeoutMs) {
    RoomdProcess server(10000);
    std::vector<std::unique_ptr<CountingClient>> clients;
    for (int i = 0; i < members; ++i) {
        auto c = std::make_unique<CountingClient>(server.Address());
        c->SetAutoJoinLobby(true);
        c->Next.assign(members, 0);
        EXPECT_TRUE(c->ConnectToRegionMaster("eu"));
        clients.push_back(std::move(c));
    }
    auto pumpAll = [&] {
        for (auto& c : clients) c->Service();
    };
    LoadFigures figures;
    figures.Members = members;
    figures.EventsEach = eventsEach;
    figures.Expected = static_cast<int64_t>(members) * members * eventsEach;
    const auto start = std::chrono::steady_clock::now();
    // Everybody joins once the one before is in: the join order gives the actor numbers.
    for (auto& c : clients) {
        EXPECT_TRUE(PollUntil([&] { return c->State() == RoomClientState::JoinedLobby; }, pumpAll, timeoutMs));
        EXPECT_TRUE(c->OpJoinOrCreateRoom("load"));
    }
    EXPECT_TRUE(PollUntil([&] {
        for (auto& c : clients)
            if (!c->InRoom() || c->CurrentRoom()->Members.size() != static_cast<size_t>(members)) return false;
        return true;
    }, pumpAll, timeoutMs));
    const auto joined = std::chrono::steady_clock::now();
    figures.JoinSeconds = std::chrono::duration<double>(joined - start).count();

    for (int seq = 0; seq < eventsEach; ++seq)
        for (int i = 0; i < members; ++i)
            clients[i]->OpRaiseEvent(LoadCode, RoomTable{{uint8_t{1}, int32_t{i}}, {uint8_t{2}, int32_t{seq}}}, true,
                                     EventReceivers::All);
    auto delivered = [&] {
        int64_t n = 0;
        for (auto& c : clients) n += c->Received;
        return n;
    };
    PollUntil([&] { return delivered() == figures.Expected; }, pumpAll, timeoutMs);
    figures.DeliverySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - joined).count();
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
    std::printf("room load: %d members, %d events each to all, %lld of %lld delivered (%lld out of order), "
                "joined in %.2f s, delivered in %.2f s\n",
                figures.Members, figures.EventsEach, static_cast<long long>(figures.Delivered),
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
