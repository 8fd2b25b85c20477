/*
 * Replaces every occurrence of a text in a string and, line by line, in a UTF-16LE file.
 * ReplaceInFile reads the file twice: AnyLineChanges stops at the first line that would change, so
 * an unchanged file is not rewritten. A fresh OpenText then feeds Utf16LineReader to
 * WriteReplacedLines inside an atomic write of the same path. Each pass holds one chunk and one
 * line.
 */
#include "engine/StringReplacement.h"

#include "platform/DurableFile.h"
#include "platform/FileHandle.h"

#include <sys/stat.h>

namespace replacement {

namespace {

// This many bytes are read per Fill; a line longer than this grows the buffer by more chunks until
// its line feed arrives.
constexpr qint64 kChunkBytes = 1 << 16;
constexpr qint64 kLinesPerProgress = 1000;

QString FoldAscii(const QString &text)
{
    QString folded = text;
    // Only A–Z change, one unit for one, so the folded text keeps every index of the original.
    for (QChar &c : folded) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    }
    return folded;
}

bool IsByteOrderMark(const QByteArray &bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// Reads a UTF-16LE file line by line without holding more than one chunk and one line.
class Utf16LineReader {
public:
    explicit Utf16LineReader(platform::FileHandle &file) : file_(file) {}

    // The next line without its line feed; false at the end of the file or on a read error
    // (Failed() tells which).
    bool Next(QString &line)
    {
        for (;;) {
            const qsizetype end = FindLineFeed();
            if (end >= 0) {
                line = Take(end, 2);
                return true;
            }
            if (atEnd_) {
                if (buffer_.size() - start_ == 0)
                    return false;
                line = Take(buffer_.size(), 0);
                return true;
            }
            if (!Fill())
                return false;
        }
    }

    bool Failed() const { return failed_; }
    qint64 Position() const { return consumed_; }

private:
    qsizetype FindLineFeed() const
    {
        // Steps by whole UTF-16 units from start_, so a 0x0A byte in the high half of a unit is
        // not taken for a line feed; an odd trailing byte waits for the next chunk.
        for (qsizetype i = start_; i + 1 < buffer_.size(); i += 2) {
            if (buffer_[i] == '\n' && buffer_[i + 1] == '\0')
                return i;
        }
        return -1;
    }

    QString Take(qsizetype end, qsizetype skip)
    {
        const QString line = QString(reinterpret_cast<const QChar *>(buffer_.constData() + start_), (end - start_) / 2);
        // consumed_ counts the bytes taken, line feeds included; Position reports it for progress.
        consumed_ += end + skip - start_;
        start_ = end + skip;
        return line;
    }

    bool Fill()
    {
        // Drops the bytes already taken, so the buffer holds only the unfinished line and the new
        // chunk.
        buffer_.remove(0, start_);
        start_ = 0;
        const qsizetype old = buffer_.size();
        buffer_.resize(old + kChunkBytes);
        const qint64 got = file_.Read(buffer_.data() + old, kChunkBytes);
        if (got < 0) {
            failed_ = true;
            return false;
        }
        buffer_.resize(old + got);
        // A zero-byte read marks the end; Next then hands out the rest as the last line.
        atEnd_ = got == 0;
        return true;
    }

    platform::FileHandle &file_;
    QByteArray buffer_;
    qsizetype start_ = 0;
    qint64 consumed_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

struct OpenedText {
    platform::FileHandle File;
    qint64 Length = 0;
};

// Opens the file and places it after a leading byte-order mark.
platform::Result<OpenedText> OpenText(const QString &path)
{
    OpenedText text;
    if (!text.File.Open(path, platform::OpenMode::Read))
        return platform::FailWithErrno();
    struct stat st{};
    if (fstat(text.File.Descriptor(), &st) != 0)
        return platform::FailWithErrno();
    text.Length = st.st_size;
    // An odd length cannot hold whole UTF-16 units, so the file is refused with EINVAL before any
    // reading.
    if (text.Length % 2 != 0)
        return platform::Fail(EINVAL);
    QByteArray mark(2, '\0');
    const qint64 got = text.File.Read(mark.data(), 2);
    if (got < 0)
        return platform::FailWithErrno();
    // Without the mark, also for a file under two bytes, reading restarts at offset 0 so no
    // content is lost.
    if (!(got == 2 && IsByteOrderMark(mark)) && !text.File.Rewind())
        return platform::FailWithErrno();
    return text;
}

struct Replacement {
    const QString &Old;
    const QString &New;
    CaseRule Rule;
};

// Whether any line of the file holds the old text.
platform::Result<bool> AnyLineChanges(const QString &path, const Replacement &r)
{
    platform::Result<OpenedText> text = OpenText(path);
    if (!text)
        return std::unexpected(text.error());
    Utf16LineReader reader(text->File);
    QString line;
    while (reader.Next(line)) {
        if (ReplaceInText(line, r.Old, r.New, r.Rule))
            return true;
    }
    if (reader.Failed())
        return platform::FailWithErrno();
    return false;
}

bool WriteReplacedLines(platform::FileHandle &source, qint64 length, platform::FileHandle &target,
                        const Replacement &r, const RewriteProgress &progress)
{
    Utf16LineReader reader(source);
    QString line;
    qint64 lines = 0;
    while (reader.Next(line)) {
        ReplaceInText(line, r.Old, r.New, r.Rule);
        // Every line is written with a line feed, the last one too, even when the file did not end
        // with one; a carriage return before a line feed stays in the line and is written back.
        line += u'\n';
        if (!target.Write(QByteArrayView(reinterpret_cast<const char *>(line.constData()), line.size() * 2)))
            return false;
        // Progress is reported every 1000 lines and once at the end, as bytes read against the
        // file's length.
        if (progress && ++lines % kLinesPerProgress == 0)
            progress(reader.Position(), length);
    }
    if (progress)
        progress(reader.Position(), length);
    return !reader.Failed();
}

} // namespace

bool ReplaceInText(QString &text, const QString &oldText, const QString &newText, CaseRule rule)
{
    // An empty old text would match everywhere, so it changes nothing.
    if (oldText.isEmpty())
        return false;
    const bool fold = rule == CaseRule::FoldAsciiLetters;
    QString working = fold ? FoldAscii(text) : text;
    const QString sought = fold ? FoldAscii(oldText) : oldText;
    bool replaced = false;
    qsizetype position = 0;
    while (position <= working.size()) {
        const qsizetype found = working.indexOf(sought, position);
        if (found < 0)
            break;
        // Both strings get the same replacement at the same place, which keeps the folded copy
        // aligned: "Abab" with old "AB" and new "x", folded, gives "xab" and then "xx".
        working.replace(found, sought.size(), newText);
        text.replace(found, sought.size(), newText);
        // The search resumes after the inserted text, so "a" replaced by "aa" is not replaced
        // again.
        position = found + newText.size();
        replaced = true;
    }
    return replaced;
}

platform::Result<FileRewrite> ReplaceInFile(const QString &path, const QString &oldText, const QString &newText,
                                            CaseRule rule, const RewriteProgress &progress)
{
    const Replacement r{oldText, newText, rule};
    const platform::Result<bool> changes = AnyLineChanges(path, r);
    if (!changes)
        return std::unexpected(changes.error());
    if (!*changes)
        return FileRewrite::Unchanged;
    platform::Result<OpenedText> source = OpenText(path);
    if (!source)
        return std::unexpected(source.error());
    const platform::Result<> saved = platform::WriteFileAtomically(path, [&](platform::FileHandle &target) {
        return WriteReplacedLines(source->File, source->Length, target, r, progress);
    });
    if (!saved)
        return std::unexpected(saved.error());
    return FileRewrite::Rewritten;
}

} // namespace replacement
