#pragma once
// Which copies of the program have a database open, and whose sessions are
// still running: shared locks on the bytes of a small file beside the
// database (NAME.lock), one byte for "a copy has it open" and one per running
// session (by the session's row id).  The kernel lets go of them when a copy
// ends in any way, kill -9 and a power cut included, so a session row left
// "running" by a copy that is gone is told apart from one that is running in
// another copy right now.
//
// The locks are Linux's open-file-description locks: they belong to this
// object's own opening of the file, not to the process, so two stores in one
// process see each other as another copy would, and closing some other
// descriptor of the file drops nothing.  A server engine would use its own
// advisory locks the same way.
//
// Where the lock file cannot be made or opened (a folder that takes no file
// and none there yet), nothing is known: OtherCopyOpen says no and
// SessionRunning says yes, so that no running session is ever declared
// interrupted on a guess.

#include <QString>
#include <cstdint>
#include <set>

class CopyLocks {
public:
    CopyLocks() = default;
    ~CopyLocks();
    CopyLocks(const CopyLocks&) = delete;
    CopyLocks& operator=(const CopyLocks&) = delete;

    // Opens the lock file of the database at `databasePath` and marks this
    // copy as having it open; false when the file cannot be had.
    bool Open(const QString& databasePath);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    static QString LockFileOf(const QString& databasePath) { return databasePath + ".lock"; }

    // Another copy (another process, or another store of this one) has the database open.
    bool OtherCopyOpen() const;

    // Marks the session as running in this copy until Release or Close.
    bool Hold(std::int64_t sessionId);
    void Release(std::int64_t sessionId);
    // A copy (this one included) holds the session.
    bool SessionRunning(std::int64_t sessionId) const;

private:
    bool Lock(std::int64_t offset, bool take) const;
    bool LockedElsewhere(std::int64_t offset) const;

    int fd_ = -1;
    std::set<std::int64_t> held_;  // this copy's own: its locks never conflict with themselves
};
