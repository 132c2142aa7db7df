#include "store/CopyLocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "store/SqliteEngine.h"

namespace {

constexpr std::int64_t kOpenByte = 0;
// A session's byte: after the one of the open copies, by row id.
std::int64_t SessionByte(std::int64_t sessionId) { return 1 + sessionId; }

}  // namespace

CopyLocks::~CopyLocks() { Close(); }

bool CopyLocks::Open(const QString& databasePath) {
    Close();
    const QString path = LockFileOf(databasePath);
    const QByteArray native = QFile::encodeName(path);
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file on a read-only mount still takes shared locks.
    if (fd_ < 0) fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    sqlite_engine::TightenPermissions(path);
    if (Lock(kOpenByte, true)) return true;
    Close();
    return false;
}

void CopyLocks::Close() {
    if (fd_ < 0) return;
    ::close(fd_);  // every lock of this opening goes with it
    fd_ = -1;
    held_.clear();
}

bool CopyLocks::Lock(std::int64_t offset, bool take) const {
    struct flock lock {};
    lock.l_type = take ? F_RDLCK : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = 1;
    return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

bool CopyLocks::LockedElsewhere(std::int64_t offset) const {
    // Would an exclusive lock be refused?  Only by another opening's shared one.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = 1;
    if (::fcntl(fd_, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

bool CopyLocks::OtherCopyOpen() const { return fd_ >= 0 && LockedElsewhere(kOpenByte); }

bool CopyLocks::Hold(std::int64_t sessionId) {
    if (fd_ < 0 || !Lock(SessionByte(sessionId), true)) return false;
    held_.insert(sessionId);
    return true;
}

void CopyLocks::Release(std::int64_t sessionId) {
    if (fd_ < 0 || held_.erase(sessionId) == 0) return;
    Lock(SessionByte(sessionId), false);
}

bool CopyLocks::SessionRunning(std::int64_t sessionId) const {
    if (fd_ < 0) return true;  // unknown: never declared interrupted on a guess
    return held_.count(sessionId) > 0 || LockedElsewhere(SessionByte(sessionId));
}
