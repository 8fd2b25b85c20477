#pragma once

#include "platform/DirectoryListing.h"
#include "platform/WorkAhead.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace platform {

// Lists the directories a depth-first tree walk will enter next on a thread of its own, so
// that reading directories and examining their entries, which is mostly the kernel's work,
// runs on a second processor while the walk decides what to do with the entries it has.
//
// The walk stays in charge: it announces the subdirectories it may enter, takes each listing
// when it gets there and withdraws a directory it decides not to enter. Whatever it takes is
// exactly what ListDirectory gives, and the fault seam counts each Take as one listing, in
// the walk's order.
class DirectoryReadAhead {
public:
    explicit DirectoryReadAhead(ArchiveMarker marker);

    // Subdirectories the walk may enter, in the order it will enter them.
    void Announce(const QStringList &directories) { m_ahead.Announce(directories); }

    // The walk will not enter `directory`: it is not listed ahead, or its listing is dropped.
    void Withdraw(const QString &directory) { m_ahead.Withdraw(directory); }

    // The listing of `directory`, as ListDirectory returns it: made ahead when it is ready
    // or under way, made here otherwise. Once `cancelled` (may be empty) answers true, a
    // listing under way is not waited for any more and none is made here: false with
    // ECANCELED.
    [[nodiscard]] Result<QList<DirectoryEntry>> Take(const QString &directory,
                                                     const std::function<bool()> &cancelled = {});

    // Ends the reading ahead, waiting at most `wait` for a listing under way. False when the
    // listing did not end in time (a hung mount, say): its thread is left to end on its own.
    bool Stop(std::chrono::milliseconds wait) { return m_ahead.Stop(wait); }

private:
    using Listing = Result<QList<DirectoryEntry>>;

    const ArchiveMarker m_marker;
    WorkAhead<Listing> m_ahead;
};

} // namespace platform
