/*
 * Keeps a profile-style settings file as a list of text lines and holds no state but the path.
 * Each read decodes the whole file again through readLines, finds the section by its header and
 * the key inside that section, and removes matching outer quotes. Each write reads the lines
 * again, then replaces or inserts one line through setKey, or cuts out a section. It then writes
 * every line back as UTF-8 with LF endings through WriteFileAtomically, so reads and writes always
 * see the file as it is at that moment.
 */
#include "model/CIniFile.h"

#include "model/AsciiCase.h"
#include "model/DateTimeText.h"
#include "model/ProfileBinary.h"
#include "platform/DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace model {

namespace {

// The name of a section header line, or none for any other line.
std::optional<QStringView> sectionName(QStringView line)
{
    // A header without its closing bracket still counts. "[ Main ]x" gives "Main" (the text after
    // the bracket is ignored), and "[Main" also gives "Main".
    line = line.trimmed();
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = line.indexOf(u']');
    return (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed();
}

struct KeyLine {
    QStringView Key;
    QStringView Value;
};

std::optional<KeyLine> keyLine(QStringView line)
{
    // The first '=' splits the line, so a value may contain '='. A line with no '=', or one
    // starting with ';' after blanks, is no key.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.trimmed().startsWith(u';'))
        return std::nullopt;
    return KeyLine{line.first(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

QString unquoted(QStringView value)
{
    // Only one pair of identical outer quotes is removed, so "'a\"" stays as it is; a lone quote
    // character is kept because at least two characters are needed.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2).toString();
    return value.toString();
}

// Quotes a value whose outer blanks or quotes would otherwise be lost when it is read back.
QString quotedIfNeeded(const QString &value)
{
    // Outer blanks would be trimmed on reading, and outer quotes would be stripped. So " a" is
    // written as "\" a\"", and "\"x\"" is written as "\"\"x\"\"", and each reads back unchanged.
    if (value.isEmpty())
        return value;
    const QChar first = value.front();
    const QChar last = value.back();
    const bool outerBlank = first.isSpace() || last.isSpace();
    const bool outerQuotes = value.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
    return outerBlank || outerQuotes ? u'"' + value + u'"' : value;
}

// The lines of one section: from its header to the line before the next header.
struct SectionRange {
    // Header is -1 when the section is missing; End is one past the section's last line.
    qsizetype Header = -1;
    qsizetype End = -1;
};

SectionRange findSection(const QStringList &lines, const QString &section)
{
    SectionRange range;
    // The first header with a matching name wins. The next header of any name ends the range, so a
    // later section with the same name is never reached.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QStringView> name = sectionName(lines[i]);
        if (!name)
            continue;
        if (range.Header >= 0) {
            range.End = i;
            return range;
        }
        if (EqualsIgnoringAsciiCase(*name, section))
            range.Header = i;
    }
    range.End = lines.size();
    return range;
}

qsizetype findKey(const QStringList &lines, const SectionRange &range, const QString &key)
{
    // Only the first matching key counts; later duplicates are ignored by reads and left in place
    // by writes.
    for (qsizetype i = range.Header + 1; i < range.End; ++i) {
        const std::optional<KeyLine> entry = keyLine(lines[i]);
        if (entry && EqualsIgnoringAsciiCase(entry->Key, key))
            return i;
    }
    return -1;
}

void setKey(QStringList &lines, const QString &section, const QString &key, const QString &line)
{
    const SectionRange range = findSection(lines, section);
    // A missing section is appended at the end of the file, with its header followed by the key.
    if (range.Header < 0) {
        lines << u'[' + section + u']' << line;
        return;
    }
    const qsizetype existing = findKey(lines, range, key);
    if (existing >= 0) {
        lines[existing] = line;
        return;
    }
    // The new key goes after the section's last non-empty line, before any blank separator.
    qsizetype insertAt = range.End;
    // For ["[a]","x=1","","[b]"], insertAt starts at 3 and steps back over the blank line to 2,
    // giving ["[a]","x=1","y=2","","[b]"]. Stopping at Header+1 puts a key in an empty section
    // right after its header.
    while (insertAt > range.Header + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, line);
}

// A file that begins with the UTF-16LE byte-order mark is UTF-16LE, as some editors save it;
// any other is UTF-8, with or without its byte-order mark.
QString decodeText(const QByteArray &bytes)
{
    // The count of code units is rounded down, so an odd final byte is dropped: 7 bytes give
    // (7-2)/2 = 2 units.
    if (bytes.startsWith("\xFF\xFE")) {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }
    QString text = QString::fromUtf8(bytes);
    // A UTF-8 byte-order mark left as U+FEFF would otherwise become part of the first line's text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

CIniFile::CIniFile(QString path)
    : m_path(std::move(path))
{
}

std::optional<QString> CIniFile::ReadString(const QString &section, const QString &key) const
{
    // A file that cannot be read is treated like a missing key.
    const platform::Result<QStringList> lines = readLines();
    if (!lines)
        return std::nullopt;
    const SectionRange range = findSection(*lines, section);
    if (range.Header < 0)
        return std::nullopt;
    const qsizetype index = findKey(*lines, range, key);
    if (index < 0)
        return std::nullopt;
    // keyLine cannot fail here, because findKey only returns lines that parsed as keys.
    return unquoted(keyLine((*lines)[index])->Value);
}

QString CIniFile::GetString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return ReadString(section, key).value_or(defaultValue);
}

int CIniFile::GetInt(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = ReadString(section, key);
    // A present key always goes through ParseLeadingInt, so the default applies only when the key
    // is missing or the file is unreadable.
    return text ? ParseLeadingInt(*text) : defaultValue;
}

std::optional<QByteArray> CIniFile::GetBinary(const QString &section, const QString &key) const
{
    const std::optional<QString> text = ReadString(section, key);
    return text ? DecodeProfileBinary(*text) : std::nullopt;
}

platform::Result<> CIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line break would split the value into further lines, which would be read back as separate
    // keys or headers.
    if (value.contains(u'\n') || value.contains(u'\r'))
        return platform::Fail(EINVAL);
    platform::Result<QStringList> lines = readLines();
    // Stopping here keeps an unreadable file from being replaced by one that holds only this key.
    // A missing file gives an empty list, so the write creates the file.
    if (!lines)
        return std::unexpected(lines.error());
    setKey(*lines, section, key, key + u'=' + quotedIfNeeded(value));
    return writeLines(*lines);
}

platform::Result<> CIniFile::WriteInt(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

platform::Result<> CIniFile::WriteBinary(const QString &section, const QString &key, const QByteArray &value)
{
    return WriteString(section, key, EncodeProfileBinary(value));
}

platform::Result<> CIniFile::RemoveSection(const QString &section)
{
    platform::Result<QStringList> lines = readLines();
    if (!lines)
        return std::unexpected(lines.error());
    const SectionRange range = findSection(*lines, section);
    // Without the section nothing is written, and the call still succeeds.
    if (range.Header < 0)
        return {};
    // Removes the header through the line before the next header, including the section's trailing
    // blank lines.
    lines->remove(range.Header, range.End - range.Header);
    return writeLines(*lines);
}

platform::Result<QStringList> CIniFile::readLines() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return QStringList();
    // Only a regular file is read: a FIFO or device in its place would block or never end.
    if (!info.isFile())
        return platform::Fail(info.isDir() ? EISDIR : EINVAL);
    QFile file(m_path);
    // EIO stands in when the failed open left errno at 0.
    if (!file.open(QIODevice::ReadOnly))
        return platform::Fail(errno != 0 ? errno : EIO);
    QString text = decodeText(file.readAll());
    // Only CR LF pairs are joined; a lone CR stays inside its line. "a\nb\n" splits to
    // ["a","b",""], and the empty last item is dropped, while an empty file gives no lines at all.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

platform::Result<> CIniFile::writeLines(const QStringList &lines) const
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return platform::WriteFileAtomically(m_path, bytes);
}

} // namespace model
