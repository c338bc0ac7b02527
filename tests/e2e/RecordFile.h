#pragma once
// A record file of webd's (webd --record FILE) that a test owns: removed at the end.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cv::test {

class RecordFile {
public:
    RecordFile() {
        char pattern[] = "/tmp/cv-e2e-record-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        _path = pattern;
    }
    ~RecordFile() { unlink(_path.c_str()); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::string& Path() const { return _path; }
    // The bodies of the requests to `path`, in the order webd received them.
    std::vector<std::string> BodiesTo(const std::string& path) const {
        std::vector<std::string> bodies;
        std::ifstream in(_path);
        for (std::string line; std::getline(in, line);) {
            auto request = nlohmann::json::parse(line, nullptr, false);
            if (request.is_discarded() || request.value("Path", "") != path) continue;
            bodies.push_back(request.value("Body", ""));
        }
        return bodies;
    }

private:
    std::string _path;
};

}  // namespace cv::test
