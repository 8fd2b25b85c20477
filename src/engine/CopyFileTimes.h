#pragma once

struct JobContext;

namespace platform {
class StagedFile;
}

// Gives job.Record.TargetPath the last-access and last-write times of job.Record.SourcePath
// (the creation time cannot be set). True on success; otherwise job.Record.MessageText names
// the file that could not be opened, read or written, with the system's reason.
// With `staged` the times go to that copy, which has no name yet.
bool CopyFileTimes(JobContext &job, const platform::StagedFile *staged = nullptr);
