#pragma once

// A seam for tests: makes the n-th call of one platform operation fail with a chosen errno.
// Every platform operation asks `Fails` at its start; while nothing is armed that costs one
// relaxed atomic load.

#include <QString>

#include <functional>

namespace platform::fault {

enum class Operation {
    Open,            // opening or creating a file, including the two opens of a copy and temp files
    Read,            // FileHandle::Read
    Write,           // FileHandle::Write
    Close,           // FileHandle::Close
    CopyData,        // one chunk of CopyFileWithProgress
    CreateDirectory,
    RemoveFile,
    RemoveDirectory,
    Rename,
    Stat,            // file information, attributes, file times and existence queries
    ListDirectory,
    SetAttributes,
    SetFileTime,     // also the final time transfer of a copy
    GetSecurity,
    SetSecurity,
    Sync,            // flushing a file, a directory or a whole file system to the disk
    RunProgram,
};

// The `nthCall`-th call (1-based, counted from now, over all threads) of `operation` fails
// with `errnoValue`; earlier and later calls behave normally. Several operations may be
// armed at the same time; arming an operation again replaces its previous setting.
void Arm(Operation operation, int nthCall, int errnoValue);

// Counts the calls of `operation` from now on and fails none of them (replacing a failure
// armed for it); CountedCalls tells how many there were. Counting arms the seam, so work of
// second threads is done in order as described at AnyArmed.
void Count(Operation operation);
int CountedCalls(Operation operation);

// Forgets every armed failure.
void Disarm();

// True while any failure is armed. Work that would run on a second thread is then done in
// order on the calling one, so that "the n-th call" means the same call in every run.
bool AnyArmed();

// Called by the platform operations: true when this call of `operation` is the armed one;
// then errno and the last error already hold the injected value.
bool Fails(Operation operation);

// A seam for tests of a file system that stops answering: while set, every call of
// `operation` that has a stall point (ListDirectory, Read) first runs `stall` with what it
// works on (the directory; empty for a read), on whichever thread makes the call; a stall
// that blocks stands for a hung mount. Unlike Arm it leaves AnyArmed false, so work ahead of
// a walk still runs on its own thread.
using Stall = std::function<void(const QString &subject)>;
void SetStall(Operation operation, Stall stall);

// Forgets every stall; calls already inside a stall are not affected.
void ClearStalls();

// Called by the platform operations at their stall point.
void StallPoint(Operation operation, const QString &subject);

// A seam for tests of a network file system, which has no unnamed files (O_TMPFILE) and may
// report a failed write only when the data is flushed: while set, copies are staged under
// their hidden names and flushed before they take their names, as they are there.
void SetStagingAsOnNetworkFileSystem(bool on);
bool StagingAsOnNetworkFileSystem();

} // namespace platform::fault
