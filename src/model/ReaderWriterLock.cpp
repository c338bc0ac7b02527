/*
 * Keeps the lock's state in plain fields under one mutex; each enter method waits on a shared
 * condition until its mode fits, and each exit clears its mark and wakes the waiters to test
 * again.
 */
#include "model/ReaderWriterLock.h"

namespace cv {

void ReaderWriterLock::EnterReadLock() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_writer && _waitingWriters == 0; });
    ++_readers;
}

void ReaderWriterLock::ExitReadLock() {
    std::lock_guard lock(_mutex);
    --_readers;
    _changed.notify_all();
}

void ReaderWriterLock::EnterWriteLock() {
    std::unique_lock lock(_mutex);
    // An upgrade must come from the thread holding the upgradeable read; other writers wait for
    // that mode to end.
    const bool upgrading = _upgradeable && _upgradeableOwner == std::this_thread::get_id();
    // Counted before the wait so that new readers hold back and a steady stream of them cannot
    // starve the writer.
    ++_waitingWriters;
    _changed.wait(lock, [&] { return !_writer && _readers == 0 && (upgrading || !_upgradeable); });
    --_waitingWriters;
    _writer = true;
}

void ReaderWriterLock::ExitWriteLock() {
    std::lock_guard lock(_mutex);
    _writer = false;
    _changed.notify_all();
}

void ReaderWriterLock::EnterUpgradeableReadLock() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_writer && !_upgradeable && _waitingWriters == 0; });
    _upgradeable = true;
    _upgradeableOwner = std::this_thread::get_id();
}

void ReaderWriterLock::ExitUpgradeableReadLock() {
    std::lock_guard lock(_mutex);
    _upgradeable = false;
    _upgradeableOwner = {};
    _changed.notify_all();
}

}  // namespace cv
