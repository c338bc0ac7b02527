#pragma once
// Files under tests/fixtures.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cv::test {

// The text of a file under tests/fixtures.
inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(CV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + relativePath);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The bytes of a file under tests/fixtures (none for a missing one).
inline std::vector<uint8_t> ReadBinaryFixture(const std::string& relativePath) {
    std::ifstream in(std::string(CV_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace cv::test
