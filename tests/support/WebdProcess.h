#pragma once
// Starts the local web service (tools/webd) for a test on a free loopback port, serving a data
// folder, and stops it at the end. With a record path it writes every request it receives
// there, one JSON line each.
#include <string>
#include <vector>

#include "support/ServerProcess.h"

namespace cv::test {

class WebdProcess : public ServerProcess {
public:
    // extraArgs: further options of webd, as on its command line.
    explicit WebdProcess(const std::string& dataFolder, const std::string& recordPath = {},
                         std::vector<std::string> extraArgs = {})
        : ServerProcess(Program(), Arguments(dataFolder, recordPath, std::move(extraArgs))) {}

    // The address of `path` (which starts with '/') on this server.
    std::string Url(const std::string& path) const { return "http://" + Address() + path; }
    // The current-user call, at which roomd checks its members (roomd --auth-url).
    std::string CurrentUserUrl() const { return Url("/api/security/currentuser"); }

private:
    static std::string Program() {
#ifdef CV_WEBD_PATH
        return CV_WEBD_PATH;
#else
        throw std::runtime_error("webd is not built");
#endif
    }
    static std::vector<std::string> Arguments(const std::string& dataFolder, const std::string& recordPath,
                                              std::vector<std::string> extraArgs) {
        std::vector<std::string> args = {"--port", "0", "--data", dataFolder};
        if (!recordPath.empty()) {
            args.push_back("--record");
            args.push_back(recordPath);
        }
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return args;
    }
};

}  // namespace cv::test
