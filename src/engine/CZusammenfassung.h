#pragma once

#include <QtGlobal>

#include <map>
#include <mutex>

struct CProgressData;

// The totals of a run, fed by every worker with its job's counters when the job ends.
class CZusammenfassung {
public:
    struct Totals {
        qint32 Errors = 0;
        qint32 Files = 0;
        qint32 FilesCopied = 0;
        qint32 UncompressedFiles = 0;
        qint64 Bytes = 0;
        qint64 BytesCopied = 0;
        qint64 CompressedBytes = 0;
        qint32 SkippedFiles = 0;
        qint32 SkippedDirectories = 0;
        qint32 Directories = 0;
        qint32 DirectoriesCreated = 0;

        // The counters of one worker's record.
        static Totals Of(const CProgressData &record);
        Totals &operator+=(const Totals &other);
    };

    void Reset();
    // Adds a worker's counters under the summary lock.
    void Accumulate(const CProgressData &record);
    // The same, and keeps the counters of job `jobIndex` for JobSnapshot.
    void AccumulateJob(int jobIndex, const CProgressData &record);
    Totals Snapshot() const;
    // The counters of every job that ended, by job index.
    std::map<int, Totals> JobSnapshot() const;

private:
    mutable std::mutex m_lock;
    Totals m_totals;
    std::map<int, Totals> m_jobs;
};
