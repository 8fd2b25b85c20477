#pragma once

#include "engine/HeldFiles.h"

#include <QString>

struct JobContext;

// Whether the job copies into a target directory. Without one, every file of the job is
// copied onto the job's one temporary target file, which is neither deleted after a failure
// nor a copy worth deleting a source for.
enum class TargetRoot { Present, Missing };

// What the source is: a file whose content is copied, or a symbolic link that is copied as a
// link (its text, never what it points to).
enum class SourceKind { File, Link };

// The per-file pipeline for the file described by job.Record (SourcePath, TargetPath,
// ListedSource, ListedTarget, CheckKey, FileSize, FileTime, Compressed, CompressedSize,
// Refresh): copy into a file without a name, compare when asked, carry the file times over,
// give the copy the target's name, unpack a copied archive when asked, then the bookkeeping
// of a copied file (counters, copied list, check file, archive attribute, deletion of the
// source once the copy is durable) or of a failed one (error line and log, check-file entry
// removed, Kopierdatei line). A failed or rejected copy never takes the target's name, so a
// previous target stays as it was. `checksum` (may be empty) goes into the check file. True
// when the file was copied (and compared) successfully.
// `held` names the program's own temporary files the copy uses through their descriptors:
// the archive that stands for a compressed source, and with TargetRoot::Missing the job's
// temporary target, which takes every file in turn in place of the previous one (a link is
// only read then).
bool CopyOneFile(JobContext &job, TargetRoot targetRoot, const QString &checksum,
                 SourceKind kind = SourceKind::File, HeldFiles held = {});
