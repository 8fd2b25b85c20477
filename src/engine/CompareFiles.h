#pragma once

struct JobContext;

namespace platform {
class StagedFile;
}

// Compares job.Record.SourcePath with job.Record.TargetPath byte by byte, reading both files
// sequentially in large blocks. True when their contents are equal (two empty files are).
// Otherwise job.Record.MessageText says why: different bytes, different lengths, a file that
// cannot be opened or read, or the run's cancel flag, which is read after every block.
// Large files report their progress per block.
// With `staged` the target is that copy, which has no name yet; messages still name
// job.Record.TargetPath.
bool CompareFiles(JobContext &job, const platform::StagedFile *staged = nullptr);
