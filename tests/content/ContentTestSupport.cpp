/*
 * Turns bytes into text and builds zip bundles of zeros, which go through a temporary file that is
 * read back and removed.
 */
#include "content/ContentTestSupport.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cv::test {

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<uint8_t> BundleOfZeros(const std::vector<uint64_t>& sizes) {
    // Every entry reads from the one buffer of zeros.
    const std::vector<uint8_t> zeros(sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end()), 0);
    // Process id and serial number together keep the paths apart between test processes running at
    // once and between calls within one.
    static std::atomic<int> serial{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("cv-zeros-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".zip");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("cannot make " + path.string());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The final 0 leaves the buffer in our hands. libzip reads it in zip_close and not here,
        // so zeros must live until then.
        zip_source_t* source = zip_source_buffer(archive, zeros.data(), sizes[i], 0);
        if (!source || zip_file_add(archive, ("zeros-" + std::to_string(i) + ".txt").c_str(), source, 0) < 0)
            throw std::runtime_error(std::string("cannot add an entry: ") + zip_strerror(archive));
    }
    // The archive is written here, so the file can be read only after this call.
    if (zip_close(archive) != 0) throw std::runtime_error(std::string("cannot write: ") + zip_strerror(archive));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace cv::test
