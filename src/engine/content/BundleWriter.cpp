/*
 * Packs named byte buffers into a zip archive, on disk or as bytes in memory, and gathers the
 * files of a folder in the same form. The map of entries links the steps: ReadFolder fills it and
 * Write turns it into an archive. ToBytes goes through Write as well, by way of a temporary file
 * that it reads back and then removes.
 */
#include "engine/content/BundleWriter.h"

#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace cv {

bool BundleWriter::Write(const std::string& path, const Entries& entries, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        if (error) *error = "cannot create \"" + path + "\"";
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // The buffers stay alive until zip_close has written them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // zip_file_add takes over the source only when it succeeds, so after a failed add the
        // source is freed here. The error text is read before zip_discard, which frees the archive
        // that holds it.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            if (error) *error = std::string("cannot add \"") + name + "\": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        if (error) *error = std::string("cannot write \"") + path + "\": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

std::vector<uint8_t> BundleWriter::ToBytes(const Entries& entries) {
    static std::atomic<int> serial{0};
    // The process id keeps processes apart and the counter keeps calls apart: the second call in
    // process 41 writes cv-bundle-41-2.zip.
    auto path = std::filesystem::temp_directory_path() /
                ("cv-bundle-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".zip");
    std::string error;
    if (!Write(path.string(), entries, &error)) throw std::runtime_error(error);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

BundleWriter::Entries BundleWriter::ReadFolder(const std::string& folder) {
    Entries entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entries[std::filesystem::relative(item.path(), folder).generic_string()] = std::move(bytes);
    }
    return entries;
}

}  // namespace cv
