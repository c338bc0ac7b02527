// What an idle frame costs, offline and at an online table connected to roomd: allocations
// counted per frame (they must be 0), time side by side with a bare baseline in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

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

// The baseline: four bare lock and unlock pairs.
void BM_IdleFrameBaseline(benchmark::State& state) {
    std::mutex locks[4];
    for (auto _ : state)
        for (auto& lock : locks) {
            lock.lock();
            lock.unlock();
        }
}
BENCHMARK(BM_IdleFrameBaseline);

// The online baseline: the same lock pairs and a bare ENet pump of a member of a room of
// roomd in which nothing happens.
void BM_IdleFrameOnlineBaseline(benchmark::State& state) {
    cv::test::RoomdProcess server;
    cv::test::RawRoomPeer peer(server.Port());
    if (!peer.Join("idle-baseline")) {
        state.SkipWithError("the bare member did not join");
        return;
    }
    std::mutex locks[4];
    for (auto _ : state) {
        for (auto& lock : locks) {
            lock.lock();
            lock.unlock();
        }
        peer.Pump();
    }
}
BENCHMARK(BM_IdleFrameOnlineBaseline);

}  // namespace
