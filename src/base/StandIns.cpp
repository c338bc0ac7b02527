/*
 * Keeps one process-wide list of names behind a mutex, which each method holds for its whole work.
 */
#include "base/StandIns.h"

#include <algorithm>
#include <mutex>

namespace cv {

namespace {
struct Record {
    std::mutex Lock;
    std::vector<std::string> Names;
};
Record& TheRecord() {
    // Built on first use, so a call during static initialisation finds it ready.
    static Record record;
    return record;
}
}  // namespace

void StandIns::Record(std::string_view what) {
    auto& record = TheRecord();
    std::lock_guard lock(record.Lock);
    if (std::find(record.Names.begin(), record.Names.end(), what) == record.Names.end()) record.Names.emplace_back(what);
}

std::vector<std::string> StandIns::Recorded() {
    auto& record = TheRecord();
    std::lock_guard lock(record.Lock);
    // Copied before the lock is released.
    return record.Names;
}

void StandIns::ResetForTests() {
    auto& record = TheRecord();
    std::lock_guard lock(record.Lock);
    record.Names.clear();
}

}  // namespace cv
