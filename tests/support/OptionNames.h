#pragma once

#include "model/CProjectData.h"
#include "model/OptionFields.h"
#include "model/ProjectFile.h"
#include "resources/ControlIds.h"

#include <QBuffer>
#include <QList>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <type_traits>

namespace test {

// An option as the hand-written lists below expect it: its JSON name, the control that edits it
// on its page (0 for an option that the page shows in a way of its own) and its member.
template <class Group> struct ExpectedOption {
    QString Name;
    int ControlId = 0;
    const void *(*Member)(const Group &) = nullptr;

    // The name and the control; the member is compared through an instance of the group.
    friend bool operator==(const ExpectedOption &left, const ExpectedOption &right)
    {
        return left.Name == right.Name && left.ControlId == right.ControlId;
    }
};

template <class Group> void PrintTo(const ExpectedOption<Group> &option, std::ostream *out)
{
    *out << option.Name.toStdString() << " (control " << option.ControlId << ')';
}

// An option edited by the control of the same name; the name, the control and the member can
// only drift apart in the table, never here.
#define OPTION_WITH(name, control)                                                                                  \
    {QStringLiteral(#name), control, [](const G &group) -> const void * { return &group.name; }}
#define OPTION(name) OPTION_WITH(name, ControlId::name)
// An option that its page shows in a way of its own.
#define OPTION_WITHOUT_CONTROL(name) OPTION_WITH(name, 0)

// The options of each group in the order of its project-file record, written out by hand so
// that a table row that goes missing, moves or names another control is noticed.
inline QList<ExpectedOption<model::CPageOption>> ExpectedOptions(const model::CPageOption &)
{
    using G = model::CPageOption;
    return {OPTION(ThreadCount), OPTION(OnlyArchiveBit), OPTION(CompareAfterCopy), OPTION(AppendDateToTarget),
            OPTION(ResetArchiveBit), OPTION(DeleteTargetOnError), OPTION(StartMinimized), OPTION(ExitAfterCopy),
            OPTION(LogFile), OPTION(ScanOnly), OPTION(OnlyExistingInTarget), OPTION(OnlyMissingInTarget),
            OPTION(ShutdownAfterCopy), OPTION(RebootAfterShutdown), OPTION(Autostart),
            OPTION_WITHOUT_CONTROL(DateFolderFormatId), OPTION(CopyDirectoryRights), OPTION(DirectoriesOnly),
            OPTION(LongFileNames), OPTION(ShowStatusAtNextStart), OPTION(DeleteEmptyTargetDirs),
            OPTION(IncludeRootDir), OPTION(DeleteSourceAfterCopy)};
}

inline QList<ExpectedOption<model::CPageMuster>> ExpectedOptions(const model::CPageMuster &)
{
    using G = model::CPageMuster;
    return {OPTION(FileIncludeEnabled), OPTION(FileExcludeEnabled), OPTION(FileIncludePatterns),
            OPTION(FileExcludePatterns), OPTION(DirIncludeEnabled), OPTION(DirExcludeEnabled),
            OPTION(DirIncludePatterns), OPTION(DirExcludePatterns)};
}

inline QList<ExpectedOption<model::CPageDateien>> ExpectedOptions(const model::CPageDateien &)
{
    using G = model::CPageDateien;
    return {OPTION(CopiedListFile), OPTION(RetryListFile), OPTION(SkippedListFile), OPTION(DeleteRetryListAtEnd),
            OPTION(DeleteCopiedListAtEnd), OPTION(DeleteSkippedListAtEnd)};
}

inline QList<ExpectedOption<model::CPageDatum>> ExpectedOptions(const model::CPageDatum &)
{
    using G = model::CPageDatum;
    return {OPTION_WITHOUT_CONTROL(DateFilterMode), OPTION(RelativeHours), OPTION(DateFromText), OPTION(DateToText),
            OPTION(RelativeDays)};
}

inline QList<ExpectedOption<model::CPageZip>> ExpectedOptions(const model::CPageZip &)
{
    using G = model::CPageZip;
    return {OPTION(CompressFiles), OPTION(VerifyCompressed), OPTION(CompressExcludeEnabled),
            OPTION(CompressExcludePatterns), OPTION(CompressMinSize), OPTION(CompressMaxSizeMB)};
}

inline QList<ExpectedOption<model::CPagePruefdatei>> ExpectedOptions(const model::CPagePruefdatei &)
{
    using G = model::CPagePruefdatei;
    return {OPTION(CheckFile), OPTION(ChecksumEnabled)};
}

inline QList<ExpectedOption<model::CPageUnzip>> ExpectedOptions(const model::CPageUnzip &)
{
    using G = model::CPageUnzip;
    return {OPTION(DecompressFiles)};
}

#undef OPTION_WITH
#undef OPTION
#undef OPTION_WITHOUT_CONTROL

template <class Group> QStringList ExpectedOptionNames(const Group &group)
{
    QStringList names;
    for (const ExpectedOption<Group> &option : ExpectedOptions(group))
        names << option.Name;
    return names;
}

// The group `Group` of `project`, const when the project is.
template <class Group, class Project> auto &GroupOf(Project &project)
{
    if constexpr (std::is_same_v<Group, model::CPageOption>)
        return project.Option;
    else if constexpr (std::is_same_v<Group, model::CPageMuster>)
        return project.Muster;
    else if constexpr (std::is_same_v<Group, model::CPageDateien>)
        return project.Dateien;
    else if constexpr (std::is_same_v<Group, model::CPageDatum>)
        return project.Datum;
    else if constexpr (std::is_same_v<Group, model::CPageZip>)
        return project.Zip;
    else if constexpr (std::is_same_v<Group, model::CPageUnzip>)
        return project.Unzip;
    else
        return project.Pruefdatei;
}

// The row named `name`; none when the group's table has no such row.
template <class Group> std::optional<model::OptionField<Group>> OptionFieldNamed(const QString &name)
{
    for (const model::OptionField<Group> &field : model::OptionFields<Group>()) {
        if (QString::fromLatin1(field.Name) == name)
            return field;
    }
    return std::nullopt;
}

// Gives the option of `field` a value other than the one it has, within the range a run
// accepts: a flag flips, a number steps by one, a text grows.
template <class Group> void ChangeOption(const model::OptionField<Group> &field, Group &group)
{
    switch (field.Kind) {
    case model::OptionKind::Flag:
        group.*field.Signed = group.*field.Signed != 0 ? 0 : 1;
        return;
    case model::OptionKind::Number: {
        const qint64 value = field.NumberIn(group);
        const bool atMaximum = field.Accepted && value >= field.Accepted->Maximum;
        field.SetNumber(group, atMaximum ? value - 1 : value + 1);
        return;
    }
    case model::OptionKind::Text:
        group.*field.Text += QStringLiteral("/anders");
        return;
    }
}

// The project that a project file of `bytes` holds; a read error fails the test.
inline model::CProjectData ReadProjectBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    model::CProjectData project;
    if (const std::optional<model::ProjectFileError> error = model::ReadProject(buffer, project))
        ADD_FAILURE() << "the project file cannot be read back";
    return project;
}

} // namespace test
