#pragma once

#include "platform/FileInfo.h"

#include <QString>
#include <QtGlobal>

#include <vector>

struct JobContext;

// The sources of a move, deleted only once their copies are durable and only while they are
// still the files that were copied.
//
// Making each copy durable on its own would cost a disk flush per file; the sources are
// therefore collected and deleted in batches, after one flush of every target file system
// that the batch wrote to. A run that ends before a batch is flushed keeps those sources,
// which the next run copies again.
class SourceDeletions {
public:
    // `copied` is the source as the copy read it, `target` the copy's name.
    void Add(JobContext &job, const QString &source, const platform::FileInfo &copied, const QString &target);

    // Flushes the target file systems and deletes every collected source that is unchanged.
    // Information lines name the sources that stay and why.
    void Flush(JobContext &job);

private:
    struct Pending {
        QString Source;
        platform::FileInfo Copied;
    };
    struct TargetFileSystem {
        quint64 Device = 0;
        QString Path;
    };

    void rememberTarget(const QString &target);
    bool syncTargets(JobContext &job);
    void deleteIfUnchanged(JobContext &job, const Pending &pending);

    std::vector<Pending> m_pending;
    std::vector<TargetFileSystem> m_targets;
    QString m_lastDirectory;     // its file system is known already
    int m_unknownTargetError = 0; // why a target's file system could not be told, or 0
    qint64 m_pendingBytes = 0;
};
