#include "platform/DirectoryReadAhead.h"

#include "platform/FaultInjection.h"

#include <cerrno>
#include <utility>

namespace platform {

namespace {

// Listings made ahead wait in memory until the walk takes them; when the walk is slow (it
// computes checksums, say) this bounds what they hold to a few megabytes.
constexpr qsizetype kMaxEntriesAhead = 16384;

} // namespace

DirectoryReadAhead::DirectoryReadAhead(ArchiveMarker marker)
    : m_marker(marker)
    , m_ahead(
          [marker](const QString &directory, const std::atomic<bool> &) {
              return ListDirectoryUncounted(directory, marker);
          },
          [](const Listing &listing) { return listing ? listing->size() : 0; }, kMaxEntriesAhead)
{
}

Result<QList<DirectoryEntry>> DirectoryReadAhead::Take(const QString &directory, const std::function<bool()> &cancelled)
{
    std::optional<Listing> listing = m_ahead.Take(directory, cancelled);
    if (!listing && cancelled && cancelled())
        return Fail(ECANCELED);
    if (!listing)
        return ListDirectory(directory, m_marker);
    if (fault::Fails(fault::Operation::ListDirectory))
        return FailWithErrno();
    return std::move(*listing);
}

} // namespace platform
