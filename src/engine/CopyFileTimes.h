#pragma once

#include "engine/HeldFiles.h"

struct JobContext;

// Gives job.Record.TargetPath the last-access and last-write times of job.Record.SourcePath
// (the creation time cannot be set). True on success; otherwise job.Record.MessageText names
// the file that could not be opened, read or written, with the system's reason.
// A side in `held` is reached through that descriptor (a copy without a name yet, a temporary
// file); messages still name the record's paths.
bool CopyFileTimes(JobContext &job, HeldFiles held = {});
