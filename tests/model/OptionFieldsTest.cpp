/*
 * Checks the option table of each project page group against the test's own expectations and
 * against the project file. For every group that ForEachGroup hands over, OptionFields must list
 * one row per member, in record order, with the expected name, control id and member. Each option
 * must also survive a write and read of the project on its own, and no control id or run member of
 * CViewDataOptions may belong to two options. memberCount finds a group's member count at compile
 * time, so adding a member without a table row fails the first test.
 */
#include "model/CProjectData.h"
#include "model/OptionFields.h"
#include "support/OptionNames.h"

#include <QSet>

#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

namespace {

// Converts to the type of any member, so that the number of initialisers a group accepts is
// the number of its members.
struct AnyMember {
    // Used only inside a requires expression, so the returned value is never needed at run time.
    template <class T> operator T() const { return T{}; }
};

// Adds one AnyMember at a time while brace initialisation still compiles; for a group of three
// members, four initialisers fail, so the result is 3.
template <class Group, class... Initialisers> constexpr std::size_t memberCount()
{
    if constexpr (requires { Group{Initialisers{}..., AnyMember{}}; })
        return memberCount<Group, Initialisers..., AnyMember>();
    else
        return sizeof...(Initialisers);
}

// Turns each table row into the same name and control id pair that test::ExpectedOptions gives, so
// the two lists compare with one EXPECT_EQ.
template <class Group> QList<test::ExpectedOption<Group>> tableRows()
{
    QList<test::ExpectedOption<Group>> rows;
    for (const model::OptionField<Group> &field : model::OptionFields<Group>())
        rows.append({QString::fromLatin1(field.Name), field.ControlId});
    return rows;
}

// A field points at its member through one of three member pointers. This checks Text, then
// Unsigned, and otherwise uses Signed, giving the member's address inside this group.
template <class Group> const void *memberOf(const model::OptionField<Group> &field, const Group &group)
{
    if (field.Text)
        return &(group.*field.Text);
    if (field.Unsigned)
        return &(group.*field.Unsigned);
    return &(group.*field.Signed);
}

} // namespace

TEST(OptionFields, EveryGroupHasARowPerMemberInTheOrderOfItsRecordWithItsControlAndMember)
{
    const model::CProjectData defaults;
    defaults.ForEachGroup([](const auto &group) {
        using Group = std::decay_t<decltype(group)>;
        const QList<test::ExpectedOption<Group>> expected = test::ExpectedOptions(group);
        EXPECT_EQ(tableRows<Group>(), expected);
        for (const test::ExpectedOption<Group> &option : expected) {
            if (const auto field = test::OptionFieldNamed<Group>(option.Name)) {
                EXPECT_EQ(memberOf(*field, group), option.Member(group)) << option.Name.toStdString();
            }
        }
        // Fewer rows than aggregate members means a member has no entry in the table.
        EXPECT_EQ(model::OptionFields<Group>().size(), memberCount<Group>()) << typeid(Group).name();
    });
}

TEST(OptionFields, EveryOptionKeepsAValueOfItsOwnThroughTheProjectFile)
{
    const model::CProjectData defaults;
    defaults.ForEachGroup([](const auto &groupDefaults) {
        using Group = std::decay_t<decltype(groupDefaults)>;
        for (const QString &name : test::ExpectedOptionNames(groupDefaults)) {
            const std::optional<model::OptionField<Group>> field = test::OptionFieldNamed<Group>(name);
            ASSERT_TRUE(field) << name.toStdString();
            model::CProjectData project;
            Group &group = test::GroupOf<Group>(project);
            // Only this one option is changed in a fresh project, so a loss in the round trip is
            // traced to it by name.
            test::ChangeOption(*field, group);
            ASSERT_NE(group, groupDefaults) << name.toStdString();
            model::CProjectData loaded = test::ReadProjectBytes(model::WriteProject(project));
            EXPECT_EQ(test::GroupOf<Group>(loaded), group) << name.toStdString();
        }
    });
}

TEST(OptionFields, EveryControlRunParameterAndDescriptionLineBelongsToOneOption)
{
    const model::CProjectData defaults;
    const CViewDataOptions view;
    QList<qptrdiff> runMembers;
    // Records each run member that is set as a byte offset inside the view object, so pointers to
    // members of different types can be compared in one list.
    const auto note = [&view, &runMembers](auto CViewDataOptions::*member) {
        if (member)
            runMembers << reinterpret_cast<const char *>(&(view.*member)) - reinterpret_cast<const char *>(&view);
    };
    defaults.ForEachGroup([&note](const auto &group) {
        using Group = std::decay_t<decltype(group)>;
        QList<int> controls;
        for (const model::OptionField<Group> &field : model::OptionFields<Group>()) {
            if (field.ControlId != 0)
                controls << field.ControlId;
            note(field.RunFlag);
            note(field.RunText);
            note(field.RunPatterns);
            note(field.Description);
            // A description line and a pattern list tell what the run does with the flag.
            if (field.Description || field.RunPatterns) {
                EXPECT_TRUE(field.RunFlag) << field.Name;
            }
            // A pattern member and a run pattern list are either both set or both unset.
            EXPECT_EQ(field.Patterns != nullptr, field.RunPatterns != nullptr) << field.Name;
        }
        // A control id used twice in a group shrinks the set below the list's size.
        EXPECT_EQ(QSet<int>(controls.begin(), controls.end()).size(), controls.size()) << typeid(Group).name();
    });
    // Offsets are collected across all groups, so two options of different groups sharing one run
    // member also fail here.
    EXPECT_EQ(QSet<qptrdiff>(runMembers.begin(), runMembers.end()).size(), runMembers.size());
}
