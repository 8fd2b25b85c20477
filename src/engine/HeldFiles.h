#pragma once

// Files a step of the per-file copy uses through descriptors the job holds instead of through
// the paths in job.Record, which then only name them in texts: a copy that has no name yet,
// and the program's own temporary files (the archive standing for a compressed source, the
// job's temporary target), so that nothing put at their names meanwhile is read or written.
struct HeldFiles {
    int Source = -1; // stands for job.Record.SourcePath when set
    int Target = -1; // stands for job.Record.TargetPath when set
};
