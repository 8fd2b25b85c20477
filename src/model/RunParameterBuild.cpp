/*
 * Turns a project's options into the run parameters in CViewData, for a normal run or for a retry
 * run from a Kopierdatei. Each option group's field table says which view member a field feeds,
 * and copyOptions walks that table. A normal run first validates every group, then resets the view
 * and copies jobs, options, derived sizes and the date filter. A retry run instead reads the
 * Kopierdatei pairs first and copies only the options marked EveryRun. Both finish with
 * BuildDescriptionLines once the view is filled.
 */
#include "model/RunParameterBuild.h"

#include "model/CDateTime.h"
#include "model/CProjectData.h"
#include "model/CViewData.h"
#include "model/DateFolderFormat.h"
#include "model/DateTimeText.h"
#include "model/DescriptionLines.h"
#include "model/OptionFields.h"
#include "model/PatternList.h"
#include "model/RetryListReader.h"

namespace model {

namespace {

// Converts CompressMaxSizeMB to bytes: 5 MB gives 5 * 1 048 576 = 5 242 880.
constexpr qint64 bytesPerMegabyte = 1'048'576;

QStringList patternsIfEnabled(qint32 enabled, const QString &patterns)
{
    // A disabled flag and an empty text both give an empty list.
    return enabled != 0 && !patterns.isEmpty() ? ParsePatternList(patterns) : QStringList();
}

// A run from a Kopierdatei takes only the options that apply to single files.
enum class Run { Normal, FromKopierdatei };

template <class Group> void copyOptions(const Group &group, Run run, CViewData &view)
{
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        // Fields not marked EveryRun are skipped, so their view members keep the values Reset gave
        // them.
        if (run == Run::FromKopierdatei && field.Use != RunUse::EveryRun)
            continue;
        if (field.RunFlag)
            view.*field.RunFlag = group.*field.Signed != 0;
        if (field.RunText)
            view.*field.RunText = group.*field.Text;
        if (field.RunPatterns)
            view.*field.RunPatterns = patternsIfEnabled(group.*field.Signed, group.*field.Patterns);
    }
}

void copyAllOptions(const CProjectData &project, Run run, CViewData &view)
{
    project.ForEachGroup([run, &view](const auto &group) { copyOptions(group, run, view); });
}

std::optional<OptionRangeError> validate(const CProjectData &project)
{
    std::optional<OptionRangeError> error;
    // Groups are checked in ForEachGroup's order, and after the first error the rest are skipped,
    // so only that one is returned.
    project.ForEachGroup([&error](const auto &group) {
        if (!error)
            error = ValidateOptions(group);
    });
    return error;
}

// The first text of the filter's mode that is set and cannot be read; empty when all can.
QString UnreadDateFilterText(const CPageDatum &datum)
{
    // Only the texts of the active mode are checked; an unreadable text of the other mode is
    // ignored.
    if (datum.DateFilterMode == CPageDatum::AbsoluteRange) {
        for (const QString *text : {&datum.DateFromText, &datum.DateToText}) {
            if (!IsUsableDateText(*text))
                return *text;
        }
    } else if (datum.DateFilterMode == CPageDatum::RelativeToStart) {
        // Days and hours are checked against their own limits, days first, and the first failing
        // text is returned as it stands.
        if (!ParseRelativeAmount(datum.RelativeDays, kMaxRelativeDays))
            return datum.RelativeDays;
        if (!ParseRelativeAmount(datum.RelativeHours, kMaxRelativeHours))
            return datum.RelativeHours;
    }
    return QString();
}

} // namespace

std::optional<OptionRangeError> BuildRunParameters(const CProjectData &project, StartKind start, CViewData &view)
{
    // Validation comes before Reset, so a rejected project leaves the previous view intact.
    if (auto error = validate(project))
        return error;
    view.Reset();
    for (const CListData &job : project.Jobs)
        view.Jobs.push_back(std::make_unique<CListData>(job));
    copyAllOptions(project, Run::Normal, view);
    view.CompressMinSize = qint64(project.Zip.CompressMinSize);
    // Widened to 64 bits before multiplying, so a large count does not overflow 32 bits: 4096 MB
    // gives 4 294 967 296 bytes.
    view.CompressMaxSize = qint64(project.Zip.CompressMaxSizeMB) * bytesPerMegabyte;
    view.DateFolderFormat = DateFolderPattern(project.Option.DateFolderFormatId);
    view.ThreadCount = project.Option.ThreadCount;
    view.BatchStart = start == StartKind::Countdown;
    ApplyDateFilter(project.Datum, CDateTime::CurrentLocal(), view);
    // A check file that does not exist yet is no error: the run creates it at its end.
    if (!view.CheckFile.isEmpty())
        (void)view.CheckFileData.Load(view.CheckFile);
    BuildDescriptionLines(project, view);
    return std::nullopt;
}

std::optional<FileError> BuildRetryRunParameters(const CProjectData &project, const QString &kopierdateiPath,
                                                 CViewData &view)
{
    RetryList pairs;
    if (auto error = ReadRetryList(kopierdateiPath, pairs))
        return error;
    view.Reset();
    view.RetryRun = true;
    view.RetryRunFile = kopierdateiPath;
    view.RetrySources = pairs.Sources;
    view.RetryTargets = pairs.Targets;
    copyAllOptions(project, Run::FromKopierdatei, view);
    BuildDescriptionLines(project, view);
    return std::nullopt;
}

void ApplyDateFilter(const CPageDatum &datum, const CDateTime &now, CViewData &view)
{
    // Both bounds start null, so a mode that sets neither bound, or the relative mode that sets
    // only DateFrom, leaves the others null.
    view.DateFrom.SetStatus(CDateTime::Status::Null);
    view.DateTo.SetStatus(CDateTime::Status::Null);
    view.UnreadDateFilter = UnreadDateFilterText(datum);
    if (datum.DateFilterMode == CPageDatum::AbsoluteRange) {
        view.DateFrom = ParseDateTimeText(datum.DateFromText);
        view.DateTo = ParseDateTimeText(datum.DateToText);
    } else if (datum.DateFilterMode == CPageDatum::RelativeToStart) {
        const CDateTime from =
            RelativeDateFrom(ParseLeadingInt(datum.RelativeDays), ParseLeadingInt(datum.RelativeHours), now);
        if (!from.IsNull())
            view.DateFrom = from;
    }
}

QString AppendDefaultExtension(const QString &path)
{
    // lastIndexOf gives -1 when there is no slash, so the whole path is the name. "out/list" and
    // "dir.d/list" both get ".txt", while "list.csv" stays as it is.
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    return name.contains(u'.') ? path : path + QStringLiteral(".txt");
}

} // namespace model
