#pragma once

#include <QString>

struct JobContext;

namespace platform {
struct TempFile;
}

// Removes one of the job's own temporary files. A file that cannot be removed now (a busy or
// failing disk) is tried again at the end of the job, so that a passing fault leaves nothing
// behind in the temporary directory.
void RemoveTemporaryFile(JobContext &job, const QString &path);
// The same for a temporary file the job holds open; it is closed as well.
void RemoveTemporaryFile(JobContext &job, platform::TempFile &file);

// The second try for the files RemoveTemporaryFile could not remove; each that still stays is
// named in an information line.
void RemoveLeftoverTemporaryFiles(JobContext &job);

// Removes what a killed run left under staging names in one of the job's target directories
// (copies that never got their names); each that cannot be removed is named in an
// information line.
void RemoveStagingLeftovers(JobContext &job, const QString &targetDirectory);
