#pragma once

#include "platform/Result.h"

#include <QString>

// How the copy of the update program is removed once it has ended: its file may still be held
// open for a moment, so the deletion is tried again.
struct CleanupRetries {
    int Attempts = 100;
    int IntervalMs = 100;
};

// Deletes the file `path`, trying up to `retries.Attempts` times, then removes its folder when
// that folder is empty and is not the system temporary path `systemTemp`. Blocks while it
// waits between attempts; the error of the last attempt when the file stayed.
[[nodiscard]] platform::Result<> DeleteUpdateProgram(const QString &path, const QString &systemTemp,
                                                     const CleanupRetries &retries);
