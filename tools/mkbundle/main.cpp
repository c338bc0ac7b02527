// mkbundle: writes a content bundle from a folder.
//   mkbundle <folder> <bundle file>
// Every file below the folder goes into the bundle under its path relative to the folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/content/BundleWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkbundle <folder> <bundle file>\n");
        return 2;
    }
    try {
        auto entries = cv::BundleWriter::ReadFolder(argv[1]);
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        std::string error;
        if (!cv::BundleWriter::Write(argv[2], entries, &error)) {
            std::fprintf(stderr, "mkbundle: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkbundle: %s\n", error.what());
        return 1;
    }
    return 0;
}
