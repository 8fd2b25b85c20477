#pragma once

#include "platform/TempFile.h"

#include <optional>

struct JobContext;

// Compresses the current file of `job` (job.Record.SourcePath) into a new temporary archive,
// verified when VerifyCompressed is on (or the source is to be moved), and hands it out open:
// it is to be read through its descriptor, its path only names it. Nothing, with no archive
// left behind, when the file is to be copied uncompressed instead.
std::optional<platform::TempFile> CompressToTemp(JobContext &job);
