#pragma once
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace cv::test {

// The text of a file under tests/fixtures.
inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(CV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + relativePath);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace cv::test
