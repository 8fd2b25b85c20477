/*
 * Checks cli::ProjectToJson and cli::ApplyProjectJson against model::CProjectData. Each group's
 * keys must appear in the order of that group's options. Every option set to a value other than
 * its default must keep that value in the JSON form, and also after the project file is written
 * and read back.
 */
#include "JsonObjects.h"

#include "cli/ProjectJson.h"
#include "model/CProjectData.h"
#include "model/ProjectFile.h"
#include "support/OptionNames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The groups in the order the JSON form lists them, which is the order CProjectData visits them.
const QStringList kGroups{u"CPageOption"_s, u"CPageMuster"_s, u"CPageDateien"_s,   u"CPageDatum"_s,
                          u"CPageZip"_s,    u"CPageUnzip"_s,  u"CPagePruefdatei"_s};

QJsonObject jsonOf(const model::CProjectData &project)
{
    return QJsonDocument::fromJson(cli::ProjectToJson(project)).object();
}

// The keys of `group` in the order the JSON text lists them.
QStringList keysInOrder(const QString &json, const QString &group)
{
    // The group runs from its opening line to the first closing brace indented four spaces after
    // it. Only keys indented eight spaces inside it match, so this relies on that layout of the
    // JSON text.
    const qsizetype start = json.indexOf(u'"' + group + u"\": {"_s);
    const qsizetype end = json.indexOf(u"\n    }"_s, start);
    QStringList keys;
    static const QRegularExpression key(uR"re(\n        "(\w+)": )re"_s);
    for (const QRegularExpressionMatch &match : key.globalMatch(json.mid(start, end - start)))
        keys << match.captured(1);
    return keys;
}

// A value of the same type other than `value`: a boolean flips, a number steps by one, a text
// grows.
QJsonValue otherThan(const QJsonValue &value)
{
    // Examples: false becomes true, 3 becomes 4, "x" becomes "x/anders"; any value that is neither
    // a boolean nor a number is treated as text.
    if (value.isBool())
        return !value.toBool();
    if (value.isDouble())
        return value.toInteger() + 1;
    return value.toString() + u"/anders"_s;
}

} // namespace

TEST(ProjectJson, GroupsListTheirOptionsInTheOrderOfTheirRecords)
{
    const QString json = QString::fromUtf8(cli::ProjectToJson(model::CProjectData{}));
    const model::CProjectData defaults;
    qsizetype index = 0;
    // index pairs each group that ForEachGroup visits with its name in kGroups; the check after
    // the loop proves the counts match.
    defaults.ForEachGroup([&](const auto &group) {
        EXPECT_EQ(keysInOrder(json, kGroups[index]), test::ExpectedOptionNames(group)) << kGroups[index].toStdString();
        ++index;
    });
    EXPECT_EQ(index, kGroups.size());
}

TEST(ProjectJson, EveryOptionKeepsAValueOfItsOwnThroughJsonAndTheProjectFile)
{
    const model::CProjectData defaults;
    const QJsonObject shownDefaults = jsonOf(defaults);
    qsizetype index = 0;
    defaults.ForEachGroup([&](const auto &group) {
        const QString groupName = kGroups[index++];
        for (const QString &name : test::ExpectedOptionNames(group)) {
            const QString where = groupName + u'.' + name;
            const QJsonValue value = otherThan(shownDefaults.value(groupName).toObject().value(name));
            model::CProjectData project;
            // Only this one option is given, so every other option must keep its default; expected
            // is the defaults with just this member changed.
            const QByteArray input = QJsonDocument(QJsonObject{{groupName, QJsonObject{{name, value}}}}).toJson();
            ASSERT_EQ(cli::ApplyProjectJson(input, project), std::nullopt) << where.toStdString();
            const QJsonObject expected = withValue(shownDefaults, groupName, name, value);
            EXPECT_EQ(jsonOf(project), expected) << where.toStdString();
            // This check writes the project to bytes and reads it back before converting, so the
            // project file must keep the value as well.
            EXPECT_EQ(jsonOf(test::ReadProjectBytes(model::WriteProject(project))), expected) << where.toStdString();
        }
    });
}
