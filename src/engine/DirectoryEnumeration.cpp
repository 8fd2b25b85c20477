/*
 * Walks a directory tree depth-first. TreeWalk::List creates the directory's record and takes its
 * listing from a read-ahead reader. It classifies every entry and announces the subdirectories it
 * expects to enter, so the reader can list them ahead. It then visits the entries in order and
 * recurses into accepted subdirectories. The request is held by reference for the whole walk, and
 * Finish follows the last List to stop the reader or leave it behind after its wait.
 */
#include "engine/DirectoryEnumeration.h"

#include "platform/DirectoryListing.h"
#include "platform/DirectoryReadAhead.h"
#include "platform/LastError.h"
#include "resources/TextIds.h"

#include <cerrno>
#include <utility>

namespace {

// Strips trailing slashes but keeps a lone slash, so "/a//" becomes "/a" and "/" stays "/".
QString WithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Avoids a double slash at the root: "/" and "x" give "/x", while "/a" and "x" give "/a/x".
QString ChildPath(const QString &directory, const QString &name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

EntryKind KindOf(platform::FileType type)
{
    switch (type) {
    case platform::FileType::Regular:
        return EntryKind::File;
    case platform::FileType::Directory:
        return EntryKind::Directory;
    default:
        return EntryKind::Special;
    }
}

// Mapping a linked directory to LinkedDirectory rather than Directory keeps the walk out of it,
// since only Directory entries are recursed into.
EntryKind KindOfLinkTarget(platform::FileType type)
{
    const EntryKind kind = KindOf(type);
    return kind == EntryKind::Directory ? EntryKind::LinkedDirectory : kind;
}

// Links are examined once more with stat, which only reads metadata: nothing is opened.
DirEntry Classify(const QString &directory, const platform::DirectoryEntry &listed, LinkTreatment links)
{
    DirEntry entry;
    entry.Name = listed.name;
    entry.Info = listed.info;
    if (listed.info.type != platform::FileType::Symlink) {
        entry.Kind = KindOf(listed.info.type);
        return entry;
    }
    entry.Link = LinkState::ThroughLink;
    if (links == LinkTreatment::AsLinks) {
        entry.Kind = EntryKind::Link;
        return entry;
    }
    // Follow makes this a stat of the target. Any failure, such as a missing target or a loop of
    // links, makes the entry a BrokenLink that keeps the link's own Info.
    const platform::Result<platform::FileInfo> target
        = platform::GetFileInfo(ChildPath(directory, listed.name), platform::LinkMode::Follow);
    if (!target) {
        entry.Kind = EntryKind::BrokenLink;
        return entry;
    }
    entry.Info = *target;
    entry.Kind = KindOfLinkTarget(target->type);
    return entry;
}

bool IsDirectoryLike(EntryKind kind)
{
    return kind == EntryKind::Directory || kind == EntryKind::LinkedDirectory;
}

class TreeWalk {
public:
    explicit TreeWalk(const EnumerationRequest &request)
        : m_request(request)
        , m_reader(request.Archive)
    {
    }

    void List(const QString &directory)
    {
        CDirStruct *record = NewRecord(directory);
        const platform::Result<QList<platform::DirectoryEntry>> listed = m_reader.Take(directory, m_request.Cancelled);
        if (!listed) {
            // The run reports its cancel itself; the directory could well be read.
            if (record && listed.error().Code != ECANCELED)
                record->ListError = listed.error().Code;
            return;
        }
        QList<DirEntry> entries;
        entries.reserve(listed->size());
        for (const platform::DirectoryEntry &item : *listed)
            entries.append(Classify(directory, item, m_request.Links));
        // Announced before the entries are visited, so the reader can list these subdirectories
        // while the walk is still busy with this one.
        if (m_request.Recurse == Recursion::WithSubdirectories)
            m_reader.Announce(SubdirectoriesToEnter(directory, entries));
        if (m_request.Listed)
            m_request.Listed(directory, entries);
        for (const DirEntry &entry : std::as_const(entries)) {
            if (!Visit(directory, entry, record))
                break;
        }
        // Runs even when a callback ended the listing early.
        if (record)
            record->FinishListing();
    }

    EnumerationEnd Finish()
    {
        return m_reader.Stop(m_request.ReadAheadStopWait) ? EnumerationEnd::ReadAheadEnded
                                                           : EnumerationEnd::ReadAheadLeftBehind;
    }

private:
    // The subdirectories the walk will enter, in the order it meets them; links are never
    // entered.
    QStringList SubdirectoriesToEnter(const QString &directory, const QList<DirEntry> &entries) const
    {
        QStringList subdirectories;
        for (const DirEntry &entry : entries) {
            if (entry.Kind == EntryKind::Directory && (!m_request.MayEnter || m_request.MayEnter(directory, entry)))
                subdirectories.append(ChildPath(directory, entry.Name));
        }
        return subdirectories;
    }

    CDirStruct *NewRecord(const QString &directory)
    {
        if (!m_request.Records)
            return nullptr;
        m_request.Records->push_back(std::make_unique<CDirStruct>(directory));
        return m_request.Records->back().get();
    }

    // False when the listing of `directory` ends here.
    bool Visit(const QString &directory, const DirEntry &entry, CDirStruct *record)
    {
        // In a top-level walk, directories and linked directories are passed over without reaching
        // the callback.
        if (IsDirectoryLike(entry.Kind) && m_request.Recurse == Recursion::TopLevelOnly)
            return true;
        if (entry.Kind == EntryKind::Directory) {
            const QString child = ChildPath(directory, entry.Name);
            // With a callback, only a zero answer enters the subdirectory; otherwise any listing
            // the reader made ahead for it is withdrawn.
            if (!m_request.Callback || Ask(directory, entry, record) == 0)
                List(child);
            else
                m_reader.Withdraw(child);
            return true;
        }
        // Every other kind, LinkedDirectory and BrokenLink included, goes to the callback, whose
        // nonzero answer ends this directory's listing.
        if (m_request.Callback)
            return Ask(directory, entry, record) == 0;
        // Without a callback, only regular files (links to them included) are collected, with a
        // zero flag word and no checksum.
        if (record && entry.Kind == EntryKind::File)
            record->AddFile(entry.Name, entry.Info.size, entry.Info.lastWriteTime, 0, QString());
        return true;
    }

    int Ask(const QString &directory, const DirEntry &entry, CDirStruct *record)
    {
        return m_request.Callback(directory, entry, m_request.UserData, record);
    }

    const EnumerationRequest &m_request;
    platform::DirectoryReadAhead m_reader;
};

} // namespace

EnumerationEnd EnumerateDirectory(const QString &directory, const EnumerationRequest &request)
{
    TreeWalk walk(request);
    walk.List(WithoutTrailingSlashes(directory));
    return walk.Finish();
}

// Link entries, like File and Directory, have no reason text and give 0.
int SkipReasonId(EntryKind kind)
{
    switch (kind) {
    case EntryKind::LinkedDirectory:
        return TextId::SkipLinkedDirectory;
    case EntryKind::BrokenLink:
        return TextId::SkipBrokenLink;
    case EntryKind::Special:
        return TextId::SkipSpecialFile;
    default:
        return 0;
    }
}
