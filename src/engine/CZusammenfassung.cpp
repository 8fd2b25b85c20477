/*
 * Sums the workers' progress records into run totals and, for AccumulateJob, into a per-job entry.
 * Of picks the counters out of a record and += adds them. One mutex guards both tables, so workers
 * can report while snapshots are being copied.
 */
#include "engine/CZusammenfassung.h"

#include "engine/CProgressData.h"

CZusammenfassung::Totals CZusammenfassung::Totals::Of(const CProgressData &r)
{
    Totals t;
    t.Errors = r.ErrorCount;
    t.Files = r.SelectedFiles;
    t.FilesCopied = r.FilesDone;
    t.UncompressedFiles = r.UncompressedFiles;
    t.Bytes = r.TotalBytes;
    t.BytesCopied = r.BytesDone;
    t.CompressedBytes = r.CompressedBytes;
    t.SkippedFiles = r.SkippedFiles;
    t.SkippedDirectories = r.SkippedDirectories;
    t.Directories = r.DirectoryCount;
    t.DirectoriesCreated = r.DirectoriesDone;
    return t;
}

CZusammenfassung::Totals &CZusammenfassung::Totals::operator+=(const Totals &o)
{
    Errors += o.Errors;
    Files += o.Files;
    FilesCopied += o.FilesCopied;
    UncompressedFiles += o.UncompressedFiles;
    Bytes += o.Bytes;
    BytesCopied += o.BytesCopied;
    CompressedBytes += o.CompressedBytes;
    SkippedFiles += o.SkippedFiles;
    SkippedDirectories += o.SkippedDirectories;
    Directories += o.Directories;
    DirectoriesCreated += o.DirectoriesCreated;
    return *this;
}

void CZusammenfassung::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_totals = Totals();
    m_jobs.clear();
}

void CZusammenfassung::Accumulate(const CProgressData &r)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_totals += Totals::Of(r);
}

void CZusammenfassung::AccumulateJob(int jobIndex, const CProgressData &r)
{
    // The record is converted before locking, so the lock covers only the two additions.
    const Totals job = Totals::Of(r);
    std::lock_guard<std::mutex> guard(m_lock);
    m_totals += job;
    // operator[] creates a zeroed entry for a new index, so a job reported twice has its counters
    // summed.
    m_jobs[jobIndex] += job;
}

CZusammenfassung::Totals CZusammenfassung::Snapshot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_totals;
}

std::map<int, CZusammenfassung::Totals> CZusammenfassung::JobSnapshot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_jobs;
}
