#pragma once
#include "model/DisposableAction.h"
#include "base/Errors.h"
#include "model/ReaderWriterLock.h"

namespace cv {

// Scoped lock operations: each enters the lock in one mode and returns a scope that leaves
// the same mode on every path out.
class ReadWriteLockExtension {
public:
    [[nodiscard]] static DisposableAction Read(ReaderWriterLock* rwLock) {
        if (!rwLock) throw ArgumentNullException("rwLock");
        rwLock->EnterReadLock();
        return DisposableAction([rwLock] { rwLock->ExitReadLock(); });
    }
    [[nodiscard]] static DisposableAction Write(ReaderWriterLock* rwLock) {
        if (!rwLock) throw ArgumentNullException("rwLock");
        rwLock->EnterWriteLock();
        return DisposableAction([rwLock] { rwLock->ExitWriteLock(); });
    }
    [[nodiscard]] static DisposableAction UpgradeableRead(ReaderWriterLock* rwLock) {
        if (!rwLock) throw ArgumentNullException("rwLock");
        rwLock->EnterUpgradeableReadLock();
        return DisposableAction([rwLock] { rwLock->ExitUpgradeableReadLock(); });
    }
};

}  // namespace cv
