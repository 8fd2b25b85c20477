/*
 * Path, pattern, attribute, temporary-folder and process helpers built on the platform layer. Each
 * helper turns a platform result into the CUtil contract of a bool plus LastError, through
 * KeepsContract. SplitPath fills the drive, dir, fname and ext members, and GetDirectoryPart and
 * GetExtension read them from a local instance. PrepareTempDirectory chooses the folder that
 * MakeTempFile uses, and through it MakeTempFileName and GetTempDirectory, so every temporary file
 * passes the same checks on the per-user folder.
 */
#include "engine/CUtil.h"

#include "engine/SettingsAccessor.h"
#include "platform/Attributes.h"
#include "platform/ErrorText.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Process.h"
#include "platform/TempFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace {

// Upper-cases only a to z, so every other character is compared exactly as it is, accented letters
// included.
char16_t FoldAscii(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= u'a' && unit <= u'z' ? char16_t(unit - (u'a' - u'A')) : unit;
}

// The CUtil contract on top of a result: true on success, otherwise false with the reason in
// LastError().
template<typename T>
bool KeepsContract(const platform::Result<T> &result)
{
    // On an error FailWith records the code and yields false, so the whole expression is false
    // exactly when the result holds an error.
    return result || platform::FailWith(result.error().Code);
}

bool ClearAttribute(const QString &path, quint32 bit, bool *wasSet, quint32 *oldAttributes)
{
    *wasSet = false;
    // A failed read leaves wasSet false and oldAttributes untouched.
    const platform::Result<quint32> attributes = platform::GetAttributes(path);
    if (!attributes)
        return platform::FailWith(attributes.error().Code);
    if (oldAttributes)
        *oldAttributes = *attributes;
    // When the bit is already clear nothing is written, and the call succeeds with wasSet still
    // false.
    if (!(*attributes & bit))
        return true;
    *wasSet = true;
    // Writes back the old attribute word with only this bit cleared, so every other attribute is
    // kept.
    return KeepsContract(platform::SetAttributes(path, *attributes & ~bit));
}

// Empty for a usable folder.
QString TempDirectoryRefusal(const platform::Result<platform::PrivateDirectory> &state, const QString &directory)
{
    // A failure to make or inspect the folder reports the folder together with the system error
    // text; each known state below has its own message.
    if (!state)
        return FormatStr(TextId::TempDirCannotBeMade, {directory, CUtil::GetErrorText(state.error().Code)});
    switch (*state) {
    case platform::PrivateDirectory::Ready:
        return {};
    case platform::PrivateDirectory::SymbolicLink:
        return FormatStr(TextId::TempDirIsLink, {directory});
    case platform::PrivateDirectory::NotADirectory:
        return FormatStr(TextId::TempDirIsNoDirectory, {directory});
    case platform::PrivateDirectory::ForeignOwner:
        return FormatStr(TextId::TempDirForeignOwner, {directory});
    case platform::PrivateDirectory::OpenToOthers:
        return FormatStr(TextId::TempDirOpenToOthers, {directory});
    }
    // Reached only for a value outside the listed states, and gives no text.
    return {};
}

// The per-user folder, made together with the system temporary path when that is missing.
platform::Result<platform::PrivateDirectory> PrepareUserTempFolder(const QString &directory)
{
    // The system temporary path and its parents are created first, because the per-user folder
    // lives inside it. If that fails, its error is passed on and the folder is never examined.
    if (const platform::Result<> tempRoot = platform::CreateDirectoryTree(platform::SystemTempPath()); !tempRoot)
        return std::unexpected(tempRoot.error());
    return platform::PreparePrivateDirectory(directory);
}

QString LongPathPrefix()
{
    const QString prefix = LoadStr(TextId::LongPathPrefix);
    // An empty text falls back to the literal prefix written here.
    return prefix.isEmpty() ? QStringLiteral("\\\\?\\") : prefix;
}

} // namespace

void CUtil::SplitPath(const QString &path)
{
    // All four parts are cleared first because the object can be reused, and a part the path lacks
    // must read empty.
    drive.clear();
    dir.clear();
    fname.clear();
    ext.clear();
    qsizetype start = 0;
    // Only a ':' at index 1 marks a drive. "C:a/b.txt" gives drive "C:", dir "a/", fname "b" and
    // ext ".txt".
    if (path.indexOf(u':') == 1) {
        drive = path.left(2);
        start = 2;
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype nameStart = slash >= start ? slash + 1 : start;
    if (slash >= start)
        dir = path.mid(start, nameStart - start);
    // The dot is searched across the whole path: "a.b/c" gives ext ".b/c" while fname is "c".
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= 0)
        ext = path.mid(dot);
    fname = dot >= nameStart ? path.mid(nameStart, dot - nameStart) : path.mid(nameStart);
}

bool CUtil::PathExists(const QString &path)
{
    return KeepsContract(platform::Exists(path, platform::LinkMode::DoNotFollow));
}

bool CUtil::ClearReadOnlyAttribute(const QString &path, bool *wasReadOnly, quint32 *oldAttributes)
{
    return ClearAttribute(path, platform::kAttributeReadOnly, wasReadOnly, oldAttributes);
}

bool CUtil::ClearArchiveAttribute(const QString &path, bool *wasSet, quint32 *oldAttributes)
{
    return ClearAttribute(path, platform::kAttributeArchive, wasSet, oldAttributes);
}

// Only a path that is really missing counts as deleted; one that cannot be examined is
// reported as an existing file that could not be removed. A symbolic link is removed
// without touching the permissions of the file it points to.
bool CUtil::DeleteFileForced(const QString &path, bool *existed)
{
    // A value of false means the path was missing. An error counts as an existing file, so existed
    // is true both then and after a real removal.
    const platform::Result<bool> removed = platform::RemoveFileForced(path);
    *existed = !removed || *removed;
    // Succeeds whenever no error came back, whether or not anything was there to remove.
    return KeepsContract(removed);
}

bool CUtil::GetFileSizeAndTime(const QString &path, qint64 *lastWriteTime, qint64 *size)
{
    const platform::Result<platform::FileInfo> info = platform::GetFileInfo(path, platform::LinkMode::Follow);
    if (!info)
        return platform::FailWith(info.error().Code);
    if (info->type == platform::FileType::Directory)
        return platform::FailWith(EISDIR);
    *size = info->size;
    *lastWriteTime = info->lastWriteTime;
    return true;
}

// Greedy matching that returns to the most recent '*' on a mismatch; earlier stars never
// need revisiting, so the work is bounded by the product of the two lengths.
bool CUtil::MatchesPattern(const QString &name, const QString &pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    // starPattern is the pattern index just after the latest '*', and -1 means no star yet.
    // starName is the name index where that star's match currently ends.
    qsizetype starPattern = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            // A '*' first matches nothing; later mismatches widen it one character at a time.
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern >= 0) {
            // Backtracks by letting the last '*' take one more name character, then retries the
            // pattern from just after it. For "abcd" against "a*d" this happens at 'b' and at 'c'
            // before 'd' matches.
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab" matches "ab**", and an empty name matches "" or
    // "*". Any other leftover pattern character fails the match.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool CUtil::ExtractToken(QString &token, const QString &text, int index, QChar separator)
{
    token.clear();
    qsizetype start = 0;
    // Skips index-1 separators. With "a;b;c" and index 3, start ends at 4 and the token is "c".
    // Too few separators fail with the token left empty.
    for (int skipped = 1; skipped < index; ++skipped) {
        const qsizetype found = text.indexOf(separator, start);
        if (found < 0)
            return false;
        start = found + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    // The last token runs to the end of the text; an empty text with index 1 gives an empty token
    // and true.
    token = end < 0 ? text.mid(start) : text.mid(start, end - start);
    return true;
}

QString CUtil::GetDirectoryPart(const QString &path)
{
    CUtil parts;
    parts.SplitPath(path);
    // "C:a/b.txt" gives "C:a/", and a bare file name gives an empty string.
    return parts.drive + parts.dir;
}

QString CUtil::GetExtension(const QString &path)
{
    CUtil parts;
    parts.SplitPath(path);
    return parts.ext;
}

void CUtil::AddLongPathPrefix(QString &path)
{
    // With fewer than two characters there is neither a drive letter nor a double backslash, and
    // path[1] would be out of range.
    if (path.size() <= 1)
        return;
    // Any path whose second character is ':' counts as a drive path, whatever its first character
    // is.
    if (path[1] == u':') {
        path.prepend(LongPathPrefix());
        return;
    }
    if (!path.startsWith(QStringLiteral("\\\\")))
        return;
    // Every leading backslash is dropped, not just two, so "\\server\share" becomes the prefix,
    // then "UNC\", then "server\share".
    qsizetype leading = 0;
    while (leading < path.size() && path[leading] == u'\\')
        ++leading;
    path = LongPathPrefix() + QStringLiteral("UNC\\") + path.mid(leading);
}

bool CUtil::PrepareTempDirectory(QString *directory, QString *errorText)
{
    // A stored folder that exists is used as it is, without the owner and permission checks;
    // errorText is then left untouched.
    const QString stored = ReadSettingsText(QStringLiteral("Allgemein"), QStringLiteral("TempPath"));
    if (!stored.isEmpty() && PathExists(stored)) {
        *directory = stored;
        return true;
    }
    *directory = platform::UserTempFolder(QStringLiteral("Zelvaron"));
    const platform::Result<platform::PrivateDirectory> state = PrepareUserTempFolder(*directory);
    *errorText = TempDirectoryRefusal(state, *directory);
    // A failure to make or inspect the folder keeps its error code. A refusal returns false
    // without setting a new one.
    if (!state)
        return platform::FailWith(state.error().Code);
    return *state == platform::PrivateDirectory::Ready;
}

QString CUtil::GetTempDirectory()
{
    QString directory;
    QString errorText;
    PrepareTempDirectory(&directory, &errorText);
    return directory;
}

bool CUtil::MakeTempFile(platform::TempFile *file, QString *errorText)
{
    QString directory;
    // On failure the reason from PrepareTempDirectory is already in errorText.
    if (!PrepareTempDirectory(&directory, errorText))
        return false;
    platform::Result<platform::TempFile> made = platform::MakeTempFile(directory);
    if (made) {
        *file = std::move(*made);
        return true;
    }
    *errorText = GetErrorText(made.error().Code);
    return platform::FailWith(made.error().Code);
}

QString CUtil::MakeTempFileName()
{
    platform::TempFile file;
    QString errorText;
    if (!MakeTempFile(&file, &errorText))
        return {};
    file.Handle.Close();
    return file.Path;
}

QString CUtil::FormatFileSize(qint64 size)
{
    return ::FormatFileSize(size);
}

QString CUtil::GetErrorText(int errorCode)
{
    return platform::ErrorTextWithCode(errorCode);
}

bool CUtil::RunProgram(const QString &commandLine)
{
    return KeepsContract(platform::RunProgram(commandLine));
}

bool CUtil::OpenInNotepad(const QString &path)
{
    if (!PathExists(path))
        return false;
    return KeepsContract(platform::StartDetached(QStringLiteral("xdg-open"), QStringList{path}));
}

bool CUtil::SkipUnicodeBom(QFile &file)
{
    char mark[2] = {};
    const qint64 got = file.read(mark, 2);
    // Fewer than two bytes, an empty file among them, return true without rewinding. Two bytes
    // other than FF FE send the file back to the start.
    if (got == 2 && !(static_cast<unsigned char>(mark[0]) == 0xFF && static_cast<unsigned char>(mark[1]) == 0xFE)) {
        file.seek(0);
        return false;
    }
    return true;
}

int CUtil::LastError()
{
    return platform::LastError();
}
