#pragma once

#include <QString>

#include <vector>

struct JobContext;

// The times of the source directories a job writes into, carried over to their copies once
// nothing more is written below them: every new entry moves a directory's modification time,
// so the times can only be given at the end, deepest directory first.
class DirectoryTimes {
public:
    // Takes the times of `source` now, before the job's own deletions change them.
    void Remember(const QString &source, const QString &target);

    // Gives every remembered copy that still exists its source's times; a copy whose times
    // cannot be set is named in an information line.
    void Apply(JobContext &job);

private:
    struct Pending {
        QString Target;
        qint64 LastAccess = 0;
        qint64 LastWrite = 0;
    };
    std::vector<Pending> m_pending; // in the walk's order: every directory before its children
};
