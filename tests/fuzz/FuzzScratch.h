#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// A folder of its own for one fuzzing process, removed when the process ends normally. Targets
// that read files write each input into it; nothing outside it is ever touched.
QString FuzzScratchDir();

// Writes `size` bytes to `name` inside the scratch folder and returns the file's path.
QString WriteScratchFile(const QString &name, const uint8_t *data, size_t size);

// Stops the process through the sanitizer's abort when `condition` is false, so that a wrong
// success is reported like a crash, with the input saved.
void FuzzCheck(bool condition, const char *what);
