/*
 * Turns a project into JSON text with a fixed layout and applies JSON text back onto a project,
 * both driven by the field tables of ProjectFields. Export writes the lines itself so that each
 * job object stays on one line and each group member gets its own line, with every name and value
 * escaped by Qt's JSON writer. Import checks each member's type and range before setting it and
 * stops at the first problem, returning its message; members applied before that stay in the
 * project. Members the JSON does not name keep their current values.
 */
#include "cli/ProjectJson.h"

#include "cli/ProjectFields.h"
#include "model/CProjectData.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace cli {

namespace {

using model::CProjectData;

const QString jobsKey = QStringLiteral("Jobs");
const QString indent = QStringLiteral("    ");

// One value in JSON notation, escaped by the JSON writer.
QString scalarText(const QJsonValue &value)
{
    // Wrapping the value in a one-element array lets Qt escape it; the compact text is the value
    // in brackets, e.g. [true], so dropping the first and last byte leaves true.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

template <typename Record> QString memberText(const ProjectField<Record> &field, const Record &record)
{
    return scalarText(field.Name) + QStringLiteral(": ") + scalarText(field.Get(record));
}

QString jobsText(const CProjectData &project)
{
    // An empty list is written as [] on the Jobs line itself.
    if (project.Jobs.isEmpty())
        return indent + scalarText(jobsKey) + QStringLiteral(": []");
    QStringList jobs;
    for (const CListData &job : project.Jobs) {
        QStringList members;
        for (const ProjectField<CListData> &field : JobFields())
            members << memberText(field, job);
        // Each job is one line, indented two levels, with its members in JobFields order.
        jobs << indent + indent + u'{' + members.join(QStringLiteral(", ")) + u'}';
    }
    return indent + scalarText(jobsKey) + QStringLiteral(": [\n") + jobs.join(QStringLiteral(",\n")) + u'\n'
           + indent + u']';
}

QString groupText(const ProjectGroup &group, const CProjectData &project)
{
    QStringList members;
    for (const ProjectField<CProjectData> &field : group.Fields)
        members << indent + indent + memberText(field, project);
    return indent + scalarText(group.Name) + QStringLiteral(": {\n") + members.join(QStringLiteral(",\n")) + u'\n'
           + indent + u'}';
}

QString typeError(const QString &where, const QString &expected)
{
    return FormatStr(TextId::JsonWrongType, {where, expected});
}

template <typename Record>
std::optional<QString> checkValue(const ProjectField<Record> &field, const QJsonValue &value, const QString &where)
{
    switch (field.Kind) {
    case FieldKind::Bool:
        if (value.isBool())
            return std::nullopt;
        return typeError(where, LoadStr(TextId::JsonTypeBoolean));
    case FieldKind::Integer: {
        const double number = value.toDouble();
        if (value.isDouble() && std::floor(number) == number && number >= double(field.Minimum)
            && number <= double(field.Maximum))
            return std::nullopt;
        return typeError(where, FormatStr(TextId::JsonTypeInteger, {field.Minimum, field.Maximum}));
    }
    case FieldKind::Text:
        // Most texts are paths, and the system would end a path at a NUL and reach another file.
        if (value.isString() && !value.toString().contains(QChar(u'\0')))
            return std::nullopt;
        // A string holding a NUL gets its own message, so the reader learns why a string was
        // refused.
        return typeError(where, LoadStr(value.isString() ? TextId::JsonTypeStringWithoutNul : TextId::JsonTypeString));
    }
    return std::nullopt;
}

// Applies the members of `object` to `record`; `prefix` names the object in messages.
template <typename Record>
std::optional<QString> applyObject(const std::vector<ProjectField<Record>> &fields, const QJsonObject &object,
                                   const QString &prefix, Record &record)
{
    // Members are applied in the object's order, which QJsonObject keeps sorted by key; the first
    // failure returns at once and leaves the members before it set.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Messages name the place as, e.g., Jobs[2].SourceDir, or the group name followed by the
        // member.
        const QString where = prefix + u'.' + it.key();
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const ProjectField<Record> &f) { return f.Name == it.key(); });
        // Names must match exactly, case included.
        if (field == fields.end())
            return FormatStr(TextId::JsonUnknownField, {where});
        if (auto error = checkValue(*field, it.value(), where))
            return error;
        field->Set(record, it.value());
    }
    return std::nullopt;
}

std::optional<QString> applyJobs(const QJsonValue &value, CProjectData &project)
{
    if (!value.isArray())
        return typeError(jobsKey, LoadStr(TextId::JsonTypeObjectList));
    // The old jobs are dropped before the new ones are read, so an array that fails part-way
    // leaves only the jobs before the bad one.
    project.Jobs.clear();
    const QJsonArray jobs = value.toArray();
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const QString where = jobsKey + QStringLiteral("[%1]").arg(i);
        if (!jobs[i].isObject())
            return typeError(where, LoadStr(TextId::JsonTypeObject));
        // Each job starts from a default CListData, so members its object leaves out take the
        // defaults, not the old job's values.
        CListData job;
        if (auto error = applyObject(JobFields(), jobs[i].toObject(), where, job))
            return error;
        project.Jobs.append(job);
    }
    return std::nullopt;
}

std::optional<QString> applyGroup(const QString &name, const QJsonValue &value, CProjectData &project)
{
    const std::vector<ProjectGroup> &groups = ProjectGroups();
    const auto group =
        std::find_if(groups.begin(), groups.end(), [&](const ProjectGroup &g) { return g.Name == name; });
    if (group == groups.end())
        return FormatStr(TextId::JsonUnknownGroup, {name});
    if (!value.isObject())
        return typeError(name, LoadStr(TextId::JsonTypeObject));
    return applyObject(group->Fields, value.toObject(), name, project);
}

} // namespace

QByteArray ProjectToJson(const CProjectData &project)
{
    QStringList parts{jobsText(project)};
    for (const ProjectGroup &group : ProjectGroups())
        parts << groupText(group, project);
    return (QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n")).toUtf8();
}

std::optional<QString> ApplyProjectJson(const QByteArray &json, CProjectData &project)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A well-formed document whose root is not an object is refused with the same message,
    // carrying the offset the parser reported.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return FormatStr(TextId::JsonInvalid, {qint64(parseError.offset)});
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Jobs is the one key outside the group table; any other key must name a group.
        std::optional<QString> error = it.key() == jobsKey ? applyJobs(it.value(), project)
                                                            : applyGroup(it.key(), it.value(), project);
        if (error)
            return error;
    }
    return std::nullopt;
}

} // namespace cli
