#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cv {

// A non-recursive reader-writer lock with an upgradeable read mode: any number of readers,
// or one upgradeable reader beside them that may enter the write mode, or one writer.
class ReaderWriterLock {
public:
    void EnterReadLock();
    void ExitReadLock();
    void EnterWriteLock();
    void ExitWriteLock();
    void EnterUpgradeableReadLock();
    void ExitUpgradeableReadLock();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _readers = 0;
    bool _writer = false;
    bool _upgradeable = false;
    std::thread::id _upgradeableOwner;
    int _waitingWriters = 0;
};

}  // namespace cv
