#pragma once

#include "platform/WorkAhead.h"

#include <QString>
#include <QStringList>

#include <functional>

// Computes the MD5 checksums that a job's listing will ask for next on a thread of its own,
// so that two files are hashed at a time. What Take returns is exactly what
// CPruefdatei::ComputeFileChecksum gives for the file.
class ChecksumAhead {
public:
    ChecksumAhead();

    // Files whose checksum the listing will ask for, in the order it will ask.
    void Announce(const QStringList &paths);

    // The listing will not ask for the checksum of `path` after all.
    void Withdraw(const QString &path) { m_ahead.Withdraw(path); }

    // The checksum of `path`: computed ahead when it is ready or under way, computed here
    // otherwise. Once `cancelled` (may be empty) answers true, within a tenth of a second or
    // one chunk of the file, the result is empty and nothing more is waited for.
    QString Take(const QString &path, const std::function<bool()> &cancelled = {});

private:
    platform::WorkAhead<QString> m_ahead;
};
