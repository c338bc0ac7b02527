/*
 * Keeps a map of strings in memory and mirrors it to one JSON file. The constructor loads the file
 * once and Get reads only the map. Set and Remove change a copy, save it and take it over only
 * when Save succeeded, so a failed write leaves the map as it was. There is no lock, so calls from
 * several threads need outside ordering.
 */
#include "platform/prefs/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {
constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

std::string LastError() { return std::strerror(errno); }

// One write may take only part of the text: if 4096 of 10000 bytes went out, the next call starts
// at byte 4096. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

FileCredentialStore::FileCredentialStore(std::string dataFolder) : _path(std::move(dataFolder) + "/" + FileName) {
    Load();
}

void FileCredentialStore::Load() {
    // O_NOFOLLOW refuses a symbolic link in place of the file, and O_CLOEXEC keeps the descriptor
    // from programs started later.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is normal before the first Set and is not logged.
        if (errno != ENOENT) Log::Error("Credentials in '{0}' cannot be opened: {1}", _path, LastError());
        return;
    }
    struct stat info {};
    // Works on the open descriptor, so the file checked is the one being read. Mode 0644 has bits
    // for group and others and becomes 0600; if that fails, it is logged and loading goes on.
    if (::fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, OwnerOnly) != 0)
        Log::Error("Credentials in '{0}' are readable by others and could not be narrowed: {1}", _path, LastError());
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    try {
        JsonValue root;
        json::ParseText(text, root, "Credentials: ");
        if (!root.is_object()) throw std::runtime_error("not an object");
        // Values that are not strings are passed over, so they are gone from the file after the
        // next Save.
        for (const auto& [key, value] : root.items())
            if (value.is_string()) _entries[key] = value.get<std::string>();
    } catch (const std::exception&) {
        // The parser's message may quote the file's text: it is not logged.
        Log::Error("Credentials in '{0}' are unreadable and start empty", _path);
        // Drops entries taken over before the failure, so the store is not left half filled.
        _entries.clear();
    }
}

std::optional<std::string> FileCredentialStore::Get(const std::string& key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::Set(const std::string& key, const std::string& value) {
    auto entries = _entries;
    entries[key] = value;
    if (!Save(entries)) {
        Log::Error("The credential '{0}' could not be stored", key);
        return false;
    }
    _entries = std::move(entries);
    return true;
}

bool FileCredentialStore::Remove(const std::string& key) {
    // Removing an absent key succeeds without touching the file.
    if (!_entries.count(key)) return true;
    auto entries = _entries;
    entries.erase(key);
    if (!Save(entries)) {
        Log::Error("The credential '{0}' could not be removed", key);
        return false;
    }
    _entries = std::move(entries);
    return true;
}

bool FileCredentialStore::Save(const std::map<std::string, std::string>& entries) const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : entries) json[key] = value;
    const std::string text = json.dump();
    const std::string temporary = _path + ".tmp";
    ::unlink(temporary.c_str());  // a left-over of a crash, perhaps of other rights
    // O_EXCL makes the call fail if something already exists at this path, so the text goes into a
    // file created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OwnerOnly);
    if (fd < 0) {
        Log::Error("Credentials could not be written to '{0}': {1}", temporary, LastError());
        return false;
    }
    // The creation mode is narrowed by the umask only; make it exact.
    bool ok = ::fchmod(fd, OwnerOnly) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) Log::Error("Credentials could not be written to '{0}': {1}", temporary, LastError());
    // Closing can still report a write error, which must keep the file from replacing the old one.
    if (::close(fd) != 0) ok = false;
    // Both paths are in the same folder, so the rename swaps the file in one step, and only after
    // fsync has pushed the new text to disk.
    if (ok && std::rename(temporary.c_str(), _path.c_str()) != 0) {
        Log::Error("Credentials could not replace '{0}': {1}", _path, LastError());
        ok = false;
    }
    // A failed attempt takes its temporary file away, as it may already hold secrets.
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace cv
