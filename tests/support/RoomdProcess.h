#pragma once
// Starts the room server (tools/roomd) for a test, on a free loopback port, and stops it at
// the end.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

namespace cv::test {

class RoomdProcess : public ServerProcess {
public:
    // peerTimeoutMs: how soon the server drops a member that stops answering; port 0 lets
    // the server pick a free one; extraArgs: further options of roomd (limits), as on its
    // command line.
    explicit RoomdProcess(uint32_t peerTimeoutMs = 1000, uint16_t port = 0, std::vector<std::string> extraArgs = {})
        : ServerProcess(Program(), Arguments(peerTimeoutMs, port, std::move(extraArgs))) {}

private:
    static std::vector<std::string> Arguments(uint32_t peerTimeoutMs, uint16_t port, std::vector<std::string> extraArgs) {
        std::vector<std::string> args = {"--port", std::to_string(port), "--peer-timeout-ms", std::to_string(peerTimeoutMs)};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return args;
    }
    static std::string Program() {
#ifdef CV_ROOMD_PATH
        return CV_ROOMD_PATH;
#else
        throw std::runtime_error("roomd is not built");
#endif
    }
};

}  // namespace cv::test
