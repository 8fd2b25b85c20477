/*
 * Reads the time stamps of the source, then writes them to the target. Each side is reached
 * through its held descriptor when that is non-negative, otherwise by the record's path. The
 * target is written only after the source has been read. A failure on either side goes through
 * Refused, which chooses the message from the side and the error code.
 */
#include "engine/CopyFileTimes.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "platform/FileTimeTransfer.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

namespace {

// Errors that mean the file could not be reached at all, as opposed to a file that was
// found but refused to give or take its times.
bool IsUnreachable(int error)
{
    // These codes arise when a path is looked up, so they mean the file was never reached.
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == ELOOP || error == ENAMETOOLONG;
}

enum class TimeSide { Source, Target };

bool Refused(JobContext &job, TimeSide side, int error)
{
    const bool onSource = side == TimeSide::Source;
    const QString &path = onSource ? job.Record.SourcePath : job.Record.TargetPath;
    // For example, ENOENT on the target gives FileTimeOpenFailed, EIO on the source gives
    // FileTimeReadFailed, and EPERM on the target gives FileTimeWriteFailed.
    const int stringId = IsUnreachable(error) ? TextId::FileTimeOpenFailed
                         : onSource              ? TextId::FileTimeReadFailed
                                                 : TextId::FileTimeWriteFailed;
    job.Record.MessageText = FormatStr(stringId, {TimeStamp(), RecordPathText(path), CUtil::GetErrorText(error)});
    return false;
}

} // namespace

bool CopyFileTimes(JobContext &job, HeldFiles held)
{
    const platform::Result<platform::FileStamps> stamps = held.Source >= 0
                                                              ? platform::ReadFileStamps(held.Source)
                                                              : platform::ReadFileStamps(job.Record.SourcePath);
    if (!stamps)
        return Refused(job, TimeSide::Source, stamps.error().Code);
    const platform::Result<> written = held.Target >= 0 ? platform::WriteFileStamps(held.Target, *stamps)
                                                        : platform::WriteFileStamps(job.Record.TargetPath, *stamps);
    if (!written)
        return Refused(job, TimeSide::Target, written.error().Code);
    return true;
}
