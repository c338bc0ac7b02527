#pragma once
// What every fuzz target shares. A broken invariant stops the process with a message:
// libFuzzer reports it as a crash and keeps the input, the corpus replay fails its test.
// A target catches only the error its decoder documents for bad input; any other
// exception escapes on purpose, so that it counts as a fault too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "../support/CostRatio.h"
#include "base/Errors.h"

#define CV_FUZZ_CHECK(holds, invariant) ::cv::fuzz::Check((holds), (invariant), __FILE__, __LINE__)

namespace cv::fuzz {

// Called through CV_FUZZ_CHECK, which names the place (clang 14 has no std::source_location).
inline void Check(bool holds, const char* invariant, const char* file, int line) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, invariant);
    std::abort();
}

// A folder of the process's own below /tmp, removed when it ends: the targets that read a
// file write each input there.
struct TemporaryFolder {
    std::filesystem::path Path;
    explicit TemporaryFolder(const char* prefix) {
        std::string pattern = std::string("/tmp/cv-fuzz-") + prefix + "-XXXXXX";
        CV_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
        Path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

// Writes the input as the file at `path`, replacing what was there.
inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    CV_FUZZ_CHECK(static_cast<bool>(out), "the input can be written as a file");
}

// The CPU time of the calling thread, for the targets whose decoders bound their cost per
// input byte.
using test::ThreadSeconds;

inline std::string_view Text(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The round trip of a JSON text reader and its writer: `read` gives a value (a pointer, null
// for null text) or raises JsonParseError for the input. A value read is written; what was
// written must read back, and write the very same text again.
template <class Read, class Write>
void CheckTextRoundTrip(std::string_view text, Read read, Write write) {
    decltype(read(text)) value;
    try {
        value = read(text);
    } catch (const JsonParseError&) {
        return;
    }
    if (!value) return;
    const std::string written = write(*value);
    decltype(read(text)) again;
    try {
        again = read(written);
    } catch (const JsonParseError& e) {
        std::fprintf(stderr, "written: %s\nread back: %s\n", written.c_str(), e.what());
        CV_FUZZ_CHECK(false, "what a value writes reads back");
    }
    CV_FUZZ_CHECK(again != nullptr, "a written value is never null text");
    const std::string rewritten = write(*again);
    if (rewritten != written) std::fprintf(stderr, "written: %s\nrewritten: %s\n", written.c_str(), rewritten.c_str());
    CV_FUZZ_CHECK(rewritten == written, "a value read back writes the same text");
}

}  // namespace cv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
