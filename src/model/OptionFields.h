#pragma once

#include "model/CViewData.h"
#include "model/OptionRangeError.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <type_traits>

namespace model {

// How an option is stored: a flag is a qint32 that counts as set when it is not zero, a
// number a qint32 or quint32, a text a QString.
enum class OptionKind { Flag, Number, Text };

// Which runs take an option into their run parameters: every run, or only a normal run (a run
// from a Kopierdatei uses only the options that apply to single files).
enum class RunUse { NormalRun, EveryRun };

// The range of values a page accepts for a number and a run start requires.
struct OptionRange {
    qint64 Minimum = 0;
    qint64 Maximum = 0;
};

// One option of the group `Group`, described once. Its row in the group's table is its place in
// the group's project-file record, in the JSON form of zelvaron-cli and in the struct; its
// default is the struct member's initialiser.
template <class Group> struct OptionField {
    // The name in the JSON form and the object name of its control.
    const char *Name = nullptr;
    OptionKind Kind = OptionKind::Flag;
    // The member: Signed for flags and signed numbers, Unsigned or Text otherwise.
    qint32 Group::*Signed = nullptr;
    quint32 Group::*Unsigned = nullptr;
    QString Group::*Text = nullptr;
    // The record version that added the option.
    quint32 Since = 1;
    // The page control that edits it, whose caption also names it in the run's description;
    // 0 when the page shows it in a way of its own.
    int ControlId = 0;
    // The values a run accepts, when they are fewer than the stored type holds.
    std::optional<OptionRange> Accepted;
    // A stored value this rejects is not read from a record; the field keeps its value.
    bool (*Readable)(qint32) = nullptr;
    // The run parameter a flag or text becomes, and the runs that take it.
    bool CViewDataOptions::*RunFlag = nullptr;
    QString CViewDataOptions::*RunText = nullptr;
    RunUse Use = RunUse::NormalRun;
    // The flag's description line, and the patterns that a set pattern flag shows and hands
    // to the run as a list.
    QString CViewDataOptions::*Description = nullptr;
    QString Group::*Patterns = nullptr;
    QStringList CViewDataOptions::*RunPatterns = nullptr;

    // The table states a row's columns one after the other: FlagField(...).AddedIn(2).Runs(...).
    constexpr OptionField AddedIn(quint32 version) const
    {
        OptionField field = *this;
        field.Since = version;
        return field;
    }
    constexpr OptionField Accepting(qint64 minimum, qint64 maximum) const
    {
        OptionField field = *this;
        field.Accepted = OptionRange{minimum, maximum};
        return field;
    }
    constexpr OptionField ReadableIf(bool (*readable)(qint32)) const
    {
        OptionField field = *this;
        field.Readable = readable;
        return field;
    }
    constexpr OptionField Runs(bool CViewDataOptions::*flag, RunUse use = RunUse::NormalRun) const
    {
        OptionField field = *this;
        field.RunFlag = flag;
        field.Use = use;
        return field;
    }
    constexpr OptionField Runs(QString CViewDataOptions::*text, RunUse use = RunUse::NormalRun) const
    {
        OptionField field = *this;
        field.RunText = text;
        field.Use = use;
        return field;
    }
    constexpr OptionField Described(QString CViewDataOptions::*line) const
    {
        OptionField field = *this;
        field.Description = line;
        return field;
    }
    constexpr OptionField WithPatterns(QString Group::*patterns, QStringList CViewDataOptions::*list) const
    {
        OptionField field = *this;
        field.Patterns = patterns;
        field.RunPatterns = list;
        return field;
    }

    // The member as a number: a flag's stored value, a number widened.
    qint64 NumberIn(const Group &group) const { return Unsigned ? qint64(group.*Unsigned) : qint64(group.*Signed); }
    void SetNumber(Group &group, qint64 value) const
    {
        if (Unsigned)
            group.*Unsigned = quint32(value);
        else
            group.*Signed = qint32(value);
    }
};

template <class Group, class Value>
constexpr OptionField<Group> MakeOptionField(const char *name, OptionKind kind, Value Group::*member, int controlId)
{
    OptionField<Group> field;
    field.Name = name;
    field.Kind = kind;
    field.ControlId = controlId;
    if constexpr (std::is_same_v<Value, qint32>)
        field.Signed = member;
    else if constexpr (std::is_same_v<Value, quint32>)
        field.Unsigned = member;
    else
        field.Text = member;
    return field;
}

template <class Group> constexpr OptionField<Group> FlagField(const char *name, qint32 Group::*member, int controlId)
{
    return MakeOptionField(name, OptionKind::Flag, member, controlId);
}

template <class Group, class Value>
constexpr OptionField<Group> NumberField(const char *name, Value Group::*member, int controlId)
{
    static_assert(std::is_same_v<Value, qint32> || std::is_same_v<Value, quint32>);
    return MakeOptionField(name, OptionKind::Number, member, controlId);
}

template <class Group> constexpr OptionField<Group> TextField(const char *name, QString Group::*member, int controlId)
{
    return MakeOptionField(name, OptionKind::Text, member, controlId);
}

// The options of a group in record order. Defined for the seven option groups.
template <class Group> std::span<const OptionField<Group>> OptionFields();

struct CPageDateien;
struct CPageDatum;
struct CPageMuster;
struct CPageOption;
struct CPagePruefdatei;
struct CPageUnzip;
struct CPageZip;
template <> std::span<const OptionField<CPageOption>> OptionFields<CPageOption>();
template <> std::span<const OptionField<CPageMuster>> OptionFields<CPageMuster>();
template <> std::span<const OptionField<CPageDateien>> OptionFields<CPageDateien>();
template <> std::span<const OptionField<CPageDatum>> OptionFields<CPageDatum>();
template <> std::span<const OptionField<CPageZip>> OptionFields<CPageZip>();
template <> std::span<const OptionField<CPagePruefdatei>> OptionFields<CPagePruefdatei>();
template <> std::span<const OptionField<CPageUnzip>> OptionFields<CPageUnzip>();

// The row of the option stored in `member`; every member of a group has one.
template <class Group, class Value> const OptionField<Group> &OptionFieldOf(Value Group::*member)
{
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        if constexpr (std::is_same_v<Value, qint32>) {
            if (field.Signed == member)
                return field;
        } else if constexpr (std::is_same_v<Value, quint32>) {
            if (field.Unsigned == member)
                return field;
        } else {
            if (field.Text == member)
                return field;
        }
    }
    qFatal("The option table has no row for a member its page binds.");
}

// The row of the control `controlId`; every control a table names has one.
template <class Group> const OptionField<Group> &OptionFieldWithControl(int controlId)
{
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        if (field.ControlId == controlId)
            return field;
    }
    qFatal("The option table has no row for control %d.", controlId);
}

// The first value outside the range its row accepts, if any.
template <class Group> std::optional<OptionRangeError> ValidateOptions(const Group &group)
{
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        if (!field.Accepted)
            continue;
        const qint64 value = field.NumberIn(group);
        if (value < field.Accepted->Minimum || value > field.Accepted->Maximum)
            return OptionRangeError{QString::fromLatin1(field.Name), value, field.Accepted->Minimum,
                                    field.Accepted->Maximum};
    }
    return std::nullopt;
}

} // namespace model
