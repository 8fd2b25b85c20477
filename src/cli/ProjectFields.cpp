/*
 * Builds the tables that map JSON member names to the fields of a job record and of each option
 * group of a project, each entry carrying a getter and a setter that convert between the field and
 * a QJsonValue. makeField wraps a member accessor in both directions and takes the allowed integer
 * range from the field's C++ type. optionGroup walks the option list of a group type to build its
 * entries. Both tables are built once, on first call, and shared by the JSON export and import.
 */
#include "cli/ProjectFields.h"

#include "model/CProjectData.h"
#include "model/OptionFields.h"

#include <limits>
#include <type_traits>

namespace cli {

namespace {

using model::CProjectData;

// A boolean is shown as set for every non-zero value, as the project file reads it.
QJsonValue toJson(qint32 value, FieldKind kind)
{
    return kind == FieldKind::Bool ? QJsonValue(value != 0) : QJsonValue(qint64(value));
}

QJsonValue toJson(quint32 value, FieldKind)
{
    return QJsonValue(qint64(value));
}

QJsonValue toJson(const QString &value, FieldKind)
{
    return QJsonValue(value);
}

void fromJson(const QJsonValue &json, qint32 &value)
{
    // A JSON boolean becomes 1 or 0; any other value is read as an integer, so the kind and range
    // of the value must be checked before Set is called.
    value = json.isBool() ? qint32(json.toBool() ? 1 : 0) : qint32(json.toInteger());
}

void fromJson(const QJsonValue &json, quint32 &value)
{
    // The cast wraps a negative number, so the range check before Set is what keeps such a value
    // out.
    value = quint32(json.toInteger());
}

void fromJson(const QJsonValue &json, QString &value)
{
    value = json.toString();
}

// `access` returns the field of a record, for a const and for a mutable record alike.
template <typename Value, typename Record, typename Access>
ProjectField<Record> makeField(const QString &name, FieldKind kind, Access access)
{
    ProjectField<Record> field;
    field.Name = name;
    field.Kind = kind;
    // Only integer types get a range, e.g. 0 to 4294967295 for quint32; a QString field keeps the
    // Minimum and Maximum that ProjectField starts with.
    if constexpr (std::is_integral_v<Value>) {
        field.Minimum = std::numeric_limits<Value>::min();
        field.Maximum = std::numeric_limits<Value>::max();
    }
    // access is copied into both lambdas and called on a const record in Get and a mutable one in
    // Set, so it must return a reference that suits either.
    field.Get = [access, kind](const Record &record) { return toJson(access(record), kind); };
    field.Set = [access](Record &record, const QJsonValue &json) { fromJson(json, access(record)); };
    return field;
}

template <typename Value>
ProjectField<CListData> jobField(const char16_t *name, Value CListData::*member, FieldKind kind)
{
    // The generic lambda returns a reference to the member, const or not as the job is, which lets
    // one accessor serve both Get and Set.
    return makeField<Value, CListData>(QString::fromUtf16(name), kind,
                                       [member](auto &job) -> auto & { return job.*member; });
}

// A member of the option group `Group`, reached through the project member `group`.
template <typename Value, typename Group>
ProjectField<CProjectData> memberField(const QString &name, FieldKind kind, Group CProjectData::*group,
                                       Value Group::*member)
{
    return makeField<Value, CProjectData>(
        name, kind, [group, member](auto &project) -> auto & { return (project.*group).*member; });
}

template <typename Group>
ProjectField<CProjectData> optionField(Group CProjectData::*group, const model::OptionField<Group> &field)
{
    const QString name = QString::fromLatin1(field.Name);
    switch (field.Kind) {
    case model::OptionKind::Flag:
        // A flag is kept in the signed member and shown as a JSON boolean.
        return memberField(name, FieldKind::Bool, group, field.Signed);
    case model::OptionKind::Number:
        // A number uses the unsigned member when the option field names one, otherwise the signed
        // one; the choice fixes the range the JSON value must meet.
        if (field.Unsigned)
            return memberField(name, FieldKind::Integer, group, field.Unsigned);
        return memberField(name, FieldKind::Integer, group, field.Signed);
    case model::OptionKind::Text:
        break;
    }
    // Text, and any kind the switch does not list, ends up here and is handled as a string.
    return memberField(name, FieldKind::Text, group, field.Text);
}

template <typename Group> ProjectGroup optionGroup(const char16_t *name, Group CProjectData::*group)
{
    ProjectGroup result{QString::fromUtf16(name), {}};
    for (const model::OptionField<Group> &field : model::OptionFields<Group>())
        result.Fields.push_back(optionField(group, field));
    return result;
}

} // namespace

const std::vector<ProjectField<CListData>> &JobFields()
{
    // The order here is the order of members within each exported job object.
    static const std::vector<ProjectField<CListData>> fields{
        jobField(u"Active", &CListData::Active, FieldKind::Bool),
        jobField(u"WithSubdirs", &CListData::WithSubdirs, FieldKind::Bool),
        jobField(u"SourceDir", &CListData::SourceDir, FieldKind::Text),
        jobField(u"TargetDir", &CListData::TargetDir, FieldKind::Text),
    };
    return fields;
}

const std::vector<ProjectGroup> &ProjectGroups()
{
    // Group names serve as the JSON object keys, and their order is the order of groups in the
    // exported file, after Jobs.
    static const std::vector<ProjectGroup> groups{
        optionGroup(u"CPageOption", &CProjectData::Option),   optionGroup(u"CPageMuster", &CProjectData::Muster),
        optionGroup(u"CPageDateien", &CProjectData::Dateien), optionGroup(u"CPageDatum", &CProjectData::Datum),
        optionGroup(u"CPageZip", &CProjectData::Zip),         optionGroup(u"CPageUnzip", &CProjectData::Unzip),
        optionGroup(u"CPagePruefdatei", &CProjectData::Pruefdatei)};
    return groups;
}

} // namespace cli
