#include "model/CPruefdatei.h"

#include "model/CheckFileFormat.h"
#include "platform/Attributes.h"
#include "platform/DurableFile.h"
#include "platform/FileHandle.h"
#include "platform/FileInfo.h"
#include "platform/LastError.h"

#include <cerrno>

namespace {

constexpr qint64 kReadChunkBytes = 64 * 1024;
// The save writes the lines in pieces of about this many UTF-16 code units.
constexpr qsizetype kWritePieceUnits = 512 * 1024;

QString foldAscii(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    return folded;
}

// The bytes up to and including the last line break: a line may be cut by the end of a chunk.
qsizetype completeLinesLength(const QByteArray &content)
{
    for (qsizetype i = (content.size() & ~qsizetype(1)) - 2; i >= 0; i -= 2) {
        if (content[i] == '\n' && content[i + 1] == '\0')
            return i + 2;
    }
    return 0;
}

// Complete lines are handed over as they arrive, so that loading a large file needs room for
// one chunk, not for the whole file beside its entries. Fails when the file cannot be read to
// its end; the lines read before stay. The file handle still leaves its reason in the last error.
platform::Result<> readLines(const QString &path, const std::function<void(const QByteArray &)> &takeLines)
{
    platform::FileHandle file;
    if (!file.Open(path, platform::OpenMode::Read))
        return platform::Fail(platform::LastError());
    QByteArray pending;
    for (;;) {
        const qsizetype filled = pending.size();
        pending.resize(filled + kReadChunkBytes);
        const qint64 got = file.Read(pending.data() + filled, kReadChunkBytes);
        if (got <= 0) {
            pending.truncate(filled);
            if (got < 0)
                return platform::Fail(platform::LastError());
            if (!pending.isEmpty())
                takeLines(pending);
            return {};
        }
        pending.truncate(filled + got);
        const qsizetype complete = completeLinesLength(pending);
        if (complete > 0) {
            takeLines(pending.left(complete));
            pending.remove(0, complete);
        }
    }
}

// Windows refuses to overwrite a read-only file; the owner's missing write bit keeps that
// meaning here, even for root, who could rename over it.
bool isReadOnly(const QString &path)
{
    const platform::Result<quint32> attributes = platform::GetAttributes(path);
    return attributes && (*attributes & platform::kAttributeReadOnly);
}

} // namespace

CPruefdatei::CPruefdatei() = default;

bool CPruefdatei::IsEnabled() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_path.isEmpty();
}

QString CPruefdatei::GetPath() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_path;
}

platform::Result<> CPruefdatei::Load(const QString &path)
{
    Clear();
    if (path.isEmpty())
        return platform::Fail(ENOENT);
    // Taken before reading: a change made while the file is read then shows at the save.
    const std::optional<FileStamp> stamp = stampOf(path);
    std::lock_guard<std::mutex> guard(m_lock);
    const platform::Result<> complete = readLines(path, [this](const QByteArray &lines) {
        ForEachCheckLine(lines, [this](CheckLine &&line) { m_entries.Set(line.Key, line.Time, line.Size, line.Checksum); });
    });
    m_path = path;
    m_changed = !complete || !stamp;
    m_loadedStamp = stamp;
    return complete;
}

bool CPruefdatei::IsUnchanged(const QString &key, qint64 time, qint64 size, const QString &checksum) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_path.isEmpty() && m_entries.Matches(foldAscii(key), time, size, checksum);
}

void CPruefdatei::SetEntry(const QString &key, qint64 time, qint64 size, const QString &checksum)
{
    const QString folded = foldAscii(key);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_path.isEmpty())
        return;
    if (!FitsInCheckLine(key) || !FitsInCheckLine(checksum)) {
        m_changed |= m_entries.Remove(folded);
        return;
    }
    m_changed |= m_entries.Set(folded, time, size, checksum);
}

void CPruefdatei::RemoveEntry(const QString &key)
{
    const QString folded = foldAscii(key);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_path.isEmpty())
        return;
    m_changed |= m_entries.Remove(folded);
}

std::optional<CPruefdatei::CheckEntry> CPruefdatei::FindEntry(const QString &key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::optional<CheckEntryTable::Values> found = m_entries.Find(foldAscii(key));
    if (!found)
        return std::nullopt;
    return CheckEntry{found->Time, found->Size, true, std::move(found->Checksum)};
}

qsizetype CPruefdatei::EntryCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries.Size();
}

platform::Result<> CPruefdatei::Save()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_path.isEmpty())
        return platform::Fail(ENOENT);
    if (isReadOnly(m_path))
        return platform::Fail(EACCES);
    if (isSavedAlready(m_path))
        return {};
    const platform::Result<> written = platform::WriteFileAtomically(m_path, [this](platform::FileHandle &file) {
        return writeLines([&file](QByteArrayView bytes) { return file.Write(bytes); });
    });
    if (!written)
        return written;
    m_changed = false;
    m_loadedStamp = stampOf(m_path);
    return {};
}

void CPruefdatei::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.Clear();
    m_path.clear();
    m_changed = false;
    m_loadedStamp.reset();
}

void CPruefdatei::Reset()
{
    Clear();
}

std::optional<CPruefdatei::FileStamp> CPruefdatei::stampOf(const QString &path)
{
    const platform::Result<platform::FileInfo> info = platform::GetFileInfo(path, platform::LinkMode::Follow);
    if (!info || info->type != platform::FileType::Regular)
        return std::nullopt;
    return FileStamp{info->device, info->inode, info->size, info->lastWriteTime};
}

bool CPruefdatei::isSavedAlready(const QString &path) const
{
    return !m_changed && m_loadedStamp && stampOf(path) == m_loadedStamp;
}

// The lines go out in pieces, so that saving a large file needs room for one piece, not for
// the whole text twice.
bool CPruefdatei::writeLines(const std::function<bool(QByteArrayView)> &write) const
{
    QString piece;
    piece.reserve(kWritePieceUnits + 8192);
    bool written = true;
    const auto flush = [&] {
        written = written && write(EncodeUtf16Le(piece));
        piece.clear();
    };
    m_entries.ForEach([&](QStringView key, qint64 time, qint64 size, QStringView checksum) {
        AppendCheckLine(piece, key, time, size, checksum);
        if (piece.size() >= kWritePieceUnits)
            flush();
    });
    flush();
    return written;
}
