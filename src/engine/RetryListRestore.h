#pragma once

#include "platform/Result.h"

class CViewData;

// A run from a Kopierdatei deletes the retry list at its start and writes the pairs that
// fail again into it at its end. When the worker cannot run the pairs at all (no thread, or
// no temporary file for the new list), this writes every pair of the run straight back into
// the retry list, so that no pair is lost. When even that fails, the error's message gives the
// system's reason.
[[nodiscard]] platform::Result<> RestoreRetryPairs(const CViewData &params);
