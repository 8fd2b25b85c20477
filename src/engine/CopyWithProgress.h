#pragma once

#include "engine/CProgressData.h"
#include "engine/HeldFiles.h"
#include "platform/CopyFile.h"

#include <QtGlobal>

struct JobContext;

// Copies job.Record.SourcePath into `staged`, a new file for job.Record.TargetPath that the
// caller publishes once it has checked it; the target is not touched.
// Large files report their progress per chunk; the run's cancel flag stops the copy at the
// next chunk, whatever the file's size. In a run from a Kopierdatei the target's directory is
// created first. The copy takes the source's times that `times` names; `copiedSource`
// receives the source as it was opened. With `heldSource` set, the source is read through
// that descriptor (the job's temporary archive), and SourcePath only names it.
// False on failure; job.Record.MessageText then holds the reason.
bool CopyWithProgress(JobContext &job, platform::CopyTimes times, platform::StagedFile &staged,
                      platform::FileInfo *copiedSource, int heldSource = -1);

// The same into held.Target, the job's temporary target file (named by job.Record.TargetPath
// in texts only), in place of what it held; the source is held.Source when set.
bool CopyIntoHeldTarget(JobContext &job, platform::CopyTimes times, HeldFiles held);

// Starts the copy of job.Record's file: its progress and message cleared, and the pane told
// when the file is announced.
void AnnounceCopy(JobContext &job);

// Sets job.Record.MessageText to the copy failure text with the system's reason `error`.
void SetCopyFailure(CProgressData &record, int error);

// The pane parts a copy refreshes when it starts.
inline constexpr quint64 kCopyStartMask = UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF
                                          | UPD_TARGET | UPD_SOURCE | UPD_ACT_COPY;

// Gives the checked copy the target's name. An existing read-only target has its attribute
// cleared first, announced by an information line. False on failure, with the reason in
// job.Record.MessageText; the previous target then stays as it was.
bool PublishCopy(JobContext &job, platform::StagedFile &staged);
