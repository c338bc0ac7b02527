// Encoding and decoding of room messages, per message: a move of 1 and of 20 elements (ids,
// positions, rotations, times), as the frequent unreliable message of a dragged selection.
// The baseline is a bare copy of the same encoded bytes into a new buffer; the "allocs/iter"
// counter is the number of heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <cstring>

#include "AllocationCounter.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"

namespace {

// Runs the loop and reports the heap allocations of one iteration.
template <class Body>
void CountingAllocations(benchmark::State& state, Body&& body) {
    cv::bench::AllocationScope scope;
    for (auto _ : state) body();
    cv::bench::ReportAllocations(state, scope);
}

cv::room::Packet MovePacket(int64_t elements) {
    std::vector<int32_t> ids;
    std::vector<float> positions, rotations, times;
    for (int i = 0; i < elements; ++i) {
        ids.push_back(1000 + i);
        for (int k = 0; k < 3; ++k) {
            positions.push_back(0.125f * static_cast<float>(i + k));
            rotations.push_back(90.0f);
        }
        times.push_back(0.016f);
    }
    cv::RoomTable content{{uint8_t{10}, ids},
                          {uint8_t{20}, int32_t{11}},
                          {uint8_t{30}, positions},
                          {uint8_t{40}, rotations},
                          {uint8_t{100}, times}};
    cv::room::Packet packet;
    packet.Kind = cv::room::PacketKind::Event;
    packet.Code = 53;
    packet.Parameters = cv::RoomTable{{uint8_t{254}, int32_t{2}}, {uint8_t{245}, content}};
    return packet;
}

void BM_BareCopyOfMoveBytes(benchmark::State& state) {
    const auto bytes = cv::room::EncodePacket(MovePacket(state.range(0)));
    CountingAllocations(state, [&] {
        std::vector<uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_BareCopyOfMoveBytes)->Arg(1)->Arg(20);

void BM_EncodeMovePacket(benchmark::State& state) {
    const auto packet = MovePacket(state.range(0));
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(cv::room::EncodePacket(packet)); });
}
BENCHMARK(BM_EncodeMovePacket)->Arg(1)->Arg(20);

void BM_DecodeMovePacket(benchmark::State& state) {
    const auto bytes = cv::room::EncodePacket(MovePacket(state.range(0)));
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(cv::room::DecodePacket(bytes)); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeMovePacket)->Arg(1)->Arg(20);

void BM_EncodeAndDecodeMovePacket(benchmark::State& state) {
    const auto packet = MovePacket(state.range(0));
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(cv::room::DecodePacket(cv::room::EncodePacket(packet))); });
}
BENCHMARK(BM_EncodeAndDecodeMovePacket)->Arg(1)->Arg(20);

}  // namespace
