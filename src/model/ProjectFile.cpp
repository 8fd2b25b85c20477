/*
 * Reads and writes the project file: a header of document version, magic line and view version,
 * then the job list and one record per option group in a fixed order. WriteProject serializes
 * everything into an ArchiveWriter, and SaveProject hands those bytes to an atomic file write.
 * LoadProject checks that the path is a regular file, opens it and calls ReadProject. ReadProject
 * validates the header and then calls readView, which reads the groups in the same order
 * WriteProject writes them. Every read error comes from the ArchiveReader's failure state and is
 * turned into a ProjectFileError by readFailure.
 */
#include "model/ProjectFile.h"

#include "model/ArchiveReader.h"
#include "model/ArchiveWriter.h"
#include "model/AsciiCase.h"
#include "model/CProjectData.h"
#include "model/ProjectRecords.h"
#include "platform/DurableFile.h"
#include "platform/ErrorText.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QFile>
#include <QFileInfo>

namespace model {

namespace {

// Written as raw UTF-16 followed by a newline; on reading it is compared ignoring ASCII case.
const QString magicText = QStringLiteral("Zelvar");
// A line longer than this cannot be the magic line; reading stops there.
constexpr qsizetype maxMagicLineLength = 64;

// Maps the reader's failure to an error kind, and any failure other than a bad string length or a
// newer version counts as EndOfFile. Offset and Version are taken as the reader reports them, and
// Path is left for LoadProject to fill in.
ProjectFileError readFailure(const ArchiveReader &in)
{
    ProjectFileError error;
    switch (in.GetFailure()) {
    case ArchiveReader::Failure::BadStringLength:
        error.ErrorKind = ProjectFileError::Kind::BadStringLength;
        break;
    case ArchiveReader::Failure::NewerVersion:
        error.ErrorKind = ProjectFileError::Kind::NewerVersion;
        break;
    default:
        error.ErrorKind = ProjectFileError::Kind::EndOfFile;
        break;
    }
    error.Offset = in.FailureOffset();
    error.Version = in.RefusedVersion();
    return error;
}

bool readMagicLine(ArchiveReader &in)
{
    // ReadLine gives nothing when no line ending comes within maxMagicLineLength, which fails the
    // check just as a wrong text does.
    const std::optional<QString> line = in.ReadLine(maxMagicLineLength);
    return line && EqualsIgnoringAsciiCase(*line, magicText);
}

void readJobs(ArchiveReader &in, CProjectData &project)
{
    const quint32 count = in.ReadDword();
    // The loop stops at the first failure, so a huge count from a damaged file reads no further,
    // and a job whose record failed is not appended.
    for (quint32 i = 0; i < count && !in.Failed(); ++i) {
        CListData job;
        ReadRecord(in, job);
        if (!in.Failed())
            project.Jobs.append(job);
    }
}

void readView(ArchiveReader &in, CProjectData &project)
{
    // ReadVersion is given the newest view version this program knows, so a newer one sets the
    // reader's failure.
    const quint32 viewVersion = in.ReadVersion(ProjectViewVersion);
    readJobs(in, project);
    // Receives the check-file fields that older Option records still carried; ReadRecord fills it
    // only for those record versions.
    LegacyCheckFileFields legacy;
    ReadRecord(in, project.Option, legacy);
    ReadRecord(in, project.Muster);
    ReadRecord(in, project.Dateien);
    ReadRecord(in, project.Datum);
    ReadRecord(in, project.Zip);
    // After a failure the later records are not read, so their groups keep the values the caller
    // had.
    if (in.Failed())
        return;
    if (viewVersion == 1) {
        // The check file had no page of its own yet; its fields lived in the group "Option".
        project.Pruefdatei.CheckFile = legacy.CheckFile;
        project.Pruefdatei.ChecksumEnabled = legacy.ChecksumEnabled;
        return;
    }
    // Version 2 adds the Pruefdatei record and version 3 the Unzip record after it, matching the
    // order WriteProject uses.
    if (viewVersion >= 2)
        ReadRecord(in, project.Pruefdatei);
    if (viewVersion >= 3)
        ReadRecord(in, project.Unzip);
}

ProjectFileError fileError(ProjectFileError::Kind kind, const QString &path, const QString &reason)
{
    ProjectFileError error;
    error.ErrorKind = kind;
    error.Path = path;
    error.SystemText = reason;
    return error;
}

} // namespace

// Builds the user's text for the error kind; Offset and Version go into the message only for the
// read errors that set them.
QString ProjectFileError::Message() const
{
    switch (ErrorKind) {
    case Kind::CannotOpen:
        return FormatStr(TextId::CannotOpenFile, {Path, SystemText});
    case Kind::NotAProject:
        return LoadStr(TextId::NoProjectFile);
    case Kind::EndOfFile:
        return FormatStr(TextId::ProjectFileTruncated, {Path, Offset});
    case Kind::BadStringLength:
        return FormatStr(TextId::ProjectFileBadStringLength, {Path, Offset});
    case Kind::NewerVersion:
        return FormatStr(TextId::ProjectFileTooNew, {Path, qint64(Version), Offset});
    case Kind::CannotWrite:
        return FormatStr(TextId::CannotSaveFile, {Path, SystemText});
    }
    // Reached only if ErrorKind holds a value outside the enumeration.
    return QString();
}

QByteArray WriteProject(const CProjectData &project)
{
    // readView reads these records in exactly this order, so a change to one side needs the same
    // change on the other under a higher view version.
    ArchiveWriter out;
    out.WriteDword(ProjectDocumentVersion);
    out.WriteRawUtf16(magicText + u'\n');
    out.WriteDword(ProjectViewVersion);
    // The job count is stored as a 32-bit value before the job records.
    out.WriteDword(quint32(project.Jobs.size()));
    for (const CListData &job : project.Jobs)
        WriteRecord(out, job);
    WriteRecord(out, project.Option);
    WriteRecord(out, project.Muster);
    WriteRecord(out, project.Dateien);
    WriteRecord(out, project.Datum);
    WriteRecord(out, project.Zip);
    WriteRecord(out, project.Pruefdatei);
    WriteRecord(out, project.Unzip);
    return out.Bytes();
}

std::optional<ProjectFileError> ReadProject(QIODevice &device, CProjectData &project)
{
    // Checked before any read, since reading the version from zero bytes would otherwise report a
    // truncated file.
    if (device.size() == 0) {
        project.Modified = false;
        return std::nullopt;
    }
    ArchiveReader in(device);
    const quint32 documentVersion = in.ReadDword();
    if (in.Failed())
        return readFailure(in);
    // Document version 1 has no magic line, so the check applies only from version 2 on; the error
    // carries no path until LoadProject adds it.
    if (documentVersion >= 2 && !readMagicLine(in)) {
        ProjectFileError error;
        error.ErrorKind = ProjectFileError::Kind::NotAProject;
        return error;
    }
    // Only a file with the magic line is a project at all; then a newer document is refused.
    if (documentVersion > ProjectDocumentVersion) {
        // Offset 0 because the document version is the first value of the file.
        ProjectFileError error;
        error.ErrorKind = ProjectFileError::Kind::NewerVersion;
        error.Offset = 0;
        error.Version = documentVersion;
        return error;
    }
    readView(in, project);
    if (in.Failed())
        return readFailure(in);
    // Cleared only after every record was read, so a failed load leaves the flag as the caller had
    // it.
    project.Modified = false;
    return std::nullopt;
}

std::optional<ProjectFileError> LoadProject(const QString &path, CProjectData &project)
{
    // Opening a FIFO or a device would block or read endlessly; only regular files are projects.
    const QFileInfo info(path);
    // A path that does not exist passes this check and is reported by the open below with the
    // system's reason.
    if (info.exists() && !info.isFile())
        return fileError(ProjectFileError::Kind::CannotOpen, path, LoadStr(TextId::NoRegularFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(ProjectFileError::Kind::CannotOpen, path, file.errorString());
    std::optional<ProjectFileError> error = ReadProject(file, project);
    // ReadProject sees only the device, so the path for the message is filled in here.
    if (error)
        error->Path = path;
    return error;
}

std::optional<ProjectFileError> SaveProject(const QString &path, const CProjectData &project)
{
    // WriteProject builds the whole file in memory first; a failed write's system error code is
    // turned into text for the message.
    if (const platform::Result<> written = platform::WriteFileAtomically(path, WriteProject(project)); !written)
        return fileError(ProjectFileError::Kind::CannotWrite, path, platform::ErrorText(written.error().Code));
    return std::nullopt;
}

} // namespace model
