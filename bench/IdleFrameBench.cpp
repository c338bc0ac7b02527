// What an idle frame costs, offline and at an online table connected to roomd: allocations
// counted per frame (they must be 0). Online, its time beside a bare ENet pump of a member of
// a room in which nothing happens, in the same run: the work an idle online frame cannot do
// without.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "OnlineTable.h"
#include "base/DummyTimer.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/MainThreadQueue.h"
#include "support/RawRoomPeer.h"
#include "support/RoomdProcess.h"

namespace {

// Model step (which pumps the game connection), event drain, main-thread queue and timers,
// with nothing to do and one timer that is not due.
void IdleFrames(benchmark::State& state) {
    auto& model = cv::Model::Instance();
    auto& bus = cv::EventManager::Instance();
    auto timer = cv::DummyTimer::CreateAndStart([] {}, 1e9f, false);
    model.Update();  // the first step may set things up
    cv::bench::AllocationScope scope;
    for (auto _ : state) {
        model.Update();
        bus.ProcessQueue();
        cv::MainThreadQueue::RunPending();
        cv::DummyTimer::UpdateAll(0.016f);
    }
    cv::bench::ReportAllocations(state, scope);
    timer->Dispose();
}

void BM_IdleFrame(benchmark::State& state) { IdleFrames(state); }
BENCHMARK(BM_IdleFrame);

// The same frame at an online table: the model's connection is joined to a room of roomd in
// which nothing happens, so each step services the room client and finds nothing.
void BM_IdleFrameOnline(benchmark::State& state) {
    cv::test::RoomdProcess server;
    cv::bench::OnlineTable table(server.Address(), 11);
    IdleFrames(state);
}
BENCHMARK(BM_IdleFrameOnline);

// The online baseline: a bare ENet pump of a member of a room of roomd in which nothing happens.
void BM_BareEnetPump(benchmark::State& state) {
    cv::test::RoomdProcess server;
    cv::test::RawRoomPeer peer(server.Port());
    if (!peer.Join("idle-baseline")) {
        state.SkipWithError("the bare member did not join");
        return;
    }
    for (auto _ : state) peer.Pump();
}
BENCHMARK(BM_BareEnetPump);

}  // namespace
