#pragma once

#include "platform/CopyFile.h"

#include <QtGlobal>

struct CProgressData;
struct JobContext;

// Copies job.Record.SourcePath into `staged`, a new file for job.Record.TargetPath that the
// caller publishes once it has checked it; the target is not touched.
// Large files report their progress per chunk; the run's cancel flag stops the copy at the
// next chunk, whatever the file's size. In a run from a Kopierdatei the target's directory is
// created first. The copy takes the source's times that `times` names; `copiedSource`
// receives the source as it was opened.
// False on failure; job.Record.MessageText then holds the reason.
bool CopyWithProgress(JobContext &job, platform::CopyTimes times, platform::StagedFile &staged,
                      platform::FileInfo *copiedSource);

// Sets job.Record.MessageText to the copy failure text with the system's reason `error`.
void SetCopyFailure(CProgressData &record, int error);

// The pane parts a copy refreshes when it starts.
extern const quint64 kCopyStartMask;

// Gives the checked copy the target's name. An existing read-only target has its attribute
// cleared first, announced by an information line. False on failure, with the reason in
// job.Record.MessageText; the previous target then stays as it was.
bool PublishCopy(JobContext &job, platform::StagedFile &staged);
