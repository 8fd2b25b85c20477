#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <sys/types.h>

// A new file that is written beside the name it will carry and takes that name only once it
// is complete, so that no reader (and no run killed half-way) ever sees a partial file under
// the name, and a file it replaces stays intact until the moment of the replacement.
//
// Where the file system allows it the file is written unnamed (O_TMPFILE) and disappears by
// itself when the process dies. Otherwise it is written under the hidden name that
// `StagingNameFor` gives; a leftover of a killed process is removed the next time the same
// name is staged.

namespace platform {

class StagedFile {
public:
    StagedFile() = default;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    ~StagedFile(); // discards a file that was not published

    // Creates the file for `target` in its directory, open for reading and writing, with the
    // permission bits `mode` (less the umask). A staged file this object still held is
    // discarded. Fault-injection point: Open.
    [[nodiscard]] Result<> Create(const QString &target, mode_t mode);

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    const QString &Target() const { return m_target; }

    // The file `device`/`inode` (the source of a copy) is never replaced: Publish then fails
    // with EINVAL, so that a target that is the source under another name stays.
    void KeepDistinctFrom(dev_t device, ino_t inode);

    // Gives the file its name. What the name held before is replaced in one step: a regular
    // file or a symbolic link (which is never followed). A directory fails with EISDIR, any
    // other kind with EINVAL, and a regular file whose owner write bit is clear with EACCES,
    // also for root, who ignores the permission bits; the caller may clear the read-only
    // attribute and publish again. The descriptor stays open for the caller's last reads.
    // On a network file system the data is flushed first (fault-injection point: Sync).
    // Fault-injection point: Rename.
    [[nodiscard]] Result<> Publish();

    // Removes the file unless it was published, and closes it.
    void Discard();

private:
    bool create(const QString &target, mode_t mode);
    bool publish();
    bool flush() const;
    bool linkUnnamed(const QByteArray &name);
    bool mayReplaceTarget() const;
    bool publishUnnamed();
    bool publishNamed();

    int m_fd = -1;
    bool m_unnamed = false;
    bool m_flushBeforePublish = false;
    bool m_published = false;
    QString m_target;
    QByteArray m_encodedTarget;
    QByteArray m_stagingName; // where the data lies while it has no name of its own
    bool m_guarded = false;
    dev_t m_keepDevice = 0;
    ino_t m_keepInode = 0;
};

// The hidden name in the target's directory under which a file for `target` is staged.
QString StagingNameFor(const QString &target);

// True for a name that `StagingNameFor` makes.
bool IsStagingName(const QString &fileName);

// The paths of what dead writers left under staging names in `directory`: regular files that
// no living writer holds locked, and symbolic links (which cannot be locked, and live only
// for the moment between their creation and their rename) whose status changed before
// `linksStagedBefore`. Directories and other kinds are never listed.
[[nodiscard]] Result<QStringList> FindStagingLeftovers(const QString &directory,
                                                       std::chrono::system_clock::time_point linksStagedBefore);

} // namespace platform
