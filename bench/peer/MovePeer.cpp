// The other player of the move-latency benchmark, as a process of its own with its own model:
// it joins the table's room of a running roomd and pumps its connection without pause, and
// for each move of the card it takes it prints the moment its model changed.
//
//   cv_bench_peer --room HOST:PORT --user ID
//
// Prints "ready" once it is in the room and started, then "moved X NANOSECONDS" per move: the
// card's new X and the steady clock's reading as the model took it (the clock every process
// of this machine shares). Ends when its standard input closes.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "../OnlineTable.h"
#include "base/EmptyLogger.h"
#include "model/events/EventProcessor.h"
#include "model/events/ModelEvents.h"
#include "model/states/ElementStateInfo.h"

namespace {

// Stamps each move of the card as the room message's handler announces it: the model has
// changed at that moment.
class MoveStamp : public cv::EventProcessor {
public:
    explicit MoveStamp(std::shared_ptr<cv::Element> card) : _card(std::move(card)) {}
    bool Process(const std::shared_ptr<cv::Event>&) override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("moved %.9g %lld\n", static_cast<double>(_card->State()->Position().X),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        return true;
    }

private:
    std::shared_ptr<cv::Element> _card;
};

bool InputClosed() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return false;
    char buffer[64];
    return read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string room;
    int32_t user = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--room") room = argv[i + 1];
        else if (option == "--user") user = std::stoi(argv[i + 1]);
    }
    if (room.empty() || user == 0) {
        std::fprintf(stderr, "usage: cv_bench_peer --room HOST:PORT --user ID\n");
        return 2;
    }
    try {
        cv::Config::Instance().SetLog(cv::EmptyLogger::Instance());
        cv::bench::OnlineTable table(room, user);
        auto stamp = std::make_shared<MoveStamp>(table.TheCard());
        cv::EventManager::Instance().Subscribe(stamp, cv::Model::Events::ElementMoved);
        std::printf("ready\n");
        std::fflush(stdout);
        // Polls without waiting, so that no pump interval stands between arrival and model.
        for (unsigned round = 0;; ++round) {
            table.Pump();
            if (round % 256 == 0 && InputClosed()) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cv_bench_peer: %s\n", e.what());
        return 1;
    }
    return 0;
}
