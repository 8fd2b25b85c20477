/*
 * Shared helpers for the zip tests. They cover file reading and writing, deterministic sample
 * data, timestamps, CRC and raw inflation, writing and reading whole archives through CZipArchive,
 * and turning exceptions into causes. They also run external tools, build a Python zipfile view of
 * an archive and access little-endian fields. Helper failures are recorded with ADD_FAILURE or
 * EXPECT and the helper returns what it has, while CZipArchive exceptions pass through ReadArchive
 * for CauseOf to convert.
 */
#include "ZipTestSupport.h"

#include "zip/CZipArchive.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <zlib.h>

namespace ZipTest {

QByteArray ReadAll(const QString &path)
{
    // If the file cannot be opened, the test is marked failed and readAll on the unopened file
    // yields an empty array.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    // A new file instead of a truncated one: ext4 flushes a truncated and rewritten file to
    // disk on close, which makes tests that write thousands of variants slow.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray SampleData(qsizetype size, unsigned seed)
{
    // The words include CRLF, digits and a two-byte UTF-8 sequence, so the output is text-like and
    // compressible; one draw in four appends a random byte instead.
    static const char *const words[] = {"Sicherung ", "Datei ", "Verzeichnis ", "kopieren ", "\r\n", "Zelvaron ",
                                        "Pr\xC3\xBC" "fdatei ", "0123456789 "};
    std::mt19937 random(seed);
    QByteArray data;
    data.reserve(size);
    // Whole words can overshoot size, so the result is cut back to exactly size. The mt19937 seed
    // makes the same bytes every time.
    while (data.size() < size) {
        if (random() % 4 == 0)
            data.append(static_cast<char>(random() & 0xFF));
        else
            data.append(words[random() % (sizeof words / sizeof *words)]);
    }
    data.truncate(size);
    return data;
}

void SetModificationTime(const QString &path, const QDateTime &moment)
{
    const qint64 milliseconds = moment.toMSecsSinceEpoch();
    timespec times[2];
    // Sets access and modification time alike, in whole seconds; the milliseconds are dropped.
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(milliseconds / 1000);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        ADD_FAILURE() << "cannot set the time of " << path.toStdString();
}

QDateTime ModificationTime(const QString &path)
{
    // Returns an invalid QDateTime if stat fails, and otherwise only whole seconds, matching what
    // SetModificationTime writes.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
}

uint32_t Crc32(const QByteArray &bytes)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

QByteArray Inflate(const QByteArray &compressed, bool *ok)
{
    z_stream stream{};
    *ok = false;
    // -15 window bits select raw deflate without header or trailer, the form ZIP stores.
    if (inflateInit2(&stream, -15) != Z_OK)
        return QByteArray();
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    int code = Z_OK;
    // Inflates through a 64 KiB buffer and appends whatever each call produced, even on an error.
    // Z_BUF_ERROR with no input left means the stream was cut short and ends the loop. ok is set
    // only for Z_STREAM_END with no input left over, so trailing bytes count as failure.
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (code == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    *ok = code == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return out;
}

void WriteArchive(const QString &path, const std::vector<Entry> &entries, const QString &comment, int level)
{
    CZipArchive archive;
    archive.OpenArchive(path, ZipOpenMode::Create);
    archive.SetArchiveComment(comment);
    for (const Entry &entry : entries) {
        CFileHeader header;
        header.Name = entry.Name;
        if (!archive.BeginEntry(header, level))
            ADD_FAILURE() << "entry not begun: " << entry.Name.toStdString();
        archive.WriteEntryData(entry.Data.constData(), static_cast<size_t>(entry.Data.size()));
        archive.EndEntry();
    }
    archive.CloseArchive();
}

ReadBack ReadArchive(const QString &path)
{
    CZipArchive archive;
    archive.OpenArchive(path, ZipOpenMode::OpenReadOnly);
    ReadBack result;
    result.Comment = archive.GetArchiveComment();
    result.BytesBefore = archive.BytesBeforeZip();
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        CFileHeader header;
        archive.GetEntryInfo(i, header);
        QByteArray data;
        archive.OpenEntry(i);
        char buffer[7000];   // not a divisor of anything the tests write
        size_t count;
        // A return of 0 ends each entry, so an empty entry reads back as an empty array.
        while ((count = archive.ReadEntryData(buffer, sizeof buffer)) > 0)
            data.append(buffer, static_cast<qsizetype>(count));
        archive.CloseEntry();
        result.Headers.push_back(header);
        result.Data.push_back(data);
    }
    archive.CloseArchive();
    return result;
}

// Only CZipException is caught; other exceptions reach the test.
std::optional<ZipCause> CauseOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CZipException &error) {
        return error.Cause();
    }
    return std::nullopt;
}

bool HaveTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ToolResult RunTool(const QString &program, const QStringList &arguments, const QString &workingDir,
                   const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // C.UTF-8 keeps tool messages and file-name encoding independent of the caller's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    ToolResult result;
    // Waits 30 s to start and 60 s to finish. A failed start returns Started false with the other
    // fields at their defaults, and an abnormal exit gives ExitCode -1.
    result.Started = process.waitForStarted(30000);
    if (!result.Started)
        return result;
    // Closing the write channel after the input lets tools that read stdin see end of file.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

ToolResult RunShell(const QString &command, const QString &workingDir)
{
    return RunTool(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}, workingDir);
}

namespace {

// Python script that prints a JSON view: the comment and each entry's data as hex, the testzip
// result, and each entry's central-directory fields. It also reports whether the local header's
// signature, method, CRC, sizes and raw name agree with those fields. The central name is
// re-encoded as UTF-8 when flag 0x800 is set and as cp437 otherwise, then compared with the local
// bytes.
const char *const kPythonView = R"PY(
import json, struct, sys, zipfile
path = sys.argv[1]
raw = open(path, "rb").read()
with zipfile.ZipFile(path) as archive:
    entries = []
    for info in archive.infolist():
        local = struct.unpack_from("<IHHHHHIIIHH", raw, info.header_offset)
        name_start = info.header_offset + 30
        local_name = raw[name_start:name_start + local[9]]
        central_name = info.orig_filename.encode("utf-8" if info.flag_bits & 0x800 else "cp437")
        agrees = (local[0] == 0x04034b50 and local[3] == info.compress_type and local[6] == info.CRC
                  and local[7] == info.compress_size and local[8] == info.file_size
                  and local_name == central_name)
        entries.append({"name": info.filename, "size": info.file_size, "csize": info.compress_size,
                        "crc": info.CRC, "flags": info.flag_bits, "method": info.compress_type,
                        "date_time": list(info.date_time), "data": archive.read(info).hex(),
                        "local_agrees": agrees})
    print(json.dumps({"comment": archive.comment.hex(), "bad": archive.testzip(), "entries": entries}))
)PY";

} // namespace

QJsonObject PythonView(const QString &archivePath)
{
    // The script runs via -c with the archive path as its argument. A non-zero exit fails the
    // test, and unparsable output yields an empty object.
    const ToolResult run = RunTool(QStringLiteral("python3"),
                                   {QStringLiteral("-c"), QString::fromUtf8(kPythonView), archivePath});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    return QJsonDocument::fromJson(run.Out).object();
}

uint16_t Get16(const QByteArray &bytes, qsizetype offset)
{
    // Little-endian: the byte at offset is the low half.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(offset)) | (static_cast<uint8_t>(bytes.at(offset + 1)) << 8));
}

uint32_t Get32(const QByteArray &bytes, qsizetype offset)
{
    return Get16(bytes, offset) | (static_cast<uint32_t>(Get16(bytes, offset + 2)) << 16);
}

// Overwrites four bytes in place, lowest first; the array is not grown, so offset + 3 must lie
// inside it.
void Put32(QByteArray &bytes, qsizetype offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

qsizetype EndRecordOffset(const QByteArray &archive)
{
    // Takes the last occurrence of the end-record signature, so it assumes the comment holds no
    // copy of those four bytes; returns -1 when there is none.
    return archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
}

} // namespace ZipTest
