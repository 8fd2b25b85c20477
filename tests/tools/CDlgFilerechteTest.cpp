/*
 * Checks the window that copies directory rights from a source folder to a target. It covers which
 * inputs enable Copy, that a source picked with the folder prompt takes effect at once, and that a
 * copy creates a missing target, gives it the source's mode bits, logs each step and saves the
 * last paths when the window closes.
 */
#include "ToolDialogFixture.h"

#include "controls/CMyStaticTitel.h"
#include "model/CSettings.h"
#include "platform/TestFiles.h"
#include "tools/CDlgFilerechte.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using RightsWindow = ToolDialogTest;

TEST_F(RightsWindow, CopyIsEnabledForAnExistingSourceAndATargetOfTwoCharacters)
{
    ASSERT_EQ(::mkdir(testfiles::Bytes(Path(u"s"_s)).constData(), 0755), 0);
    CDlgFilerechte dialog(m_prompts);
    auto *source = &test::Child<QLineEdit>(dialog, "SourceEdit");
    auto *target = &test::Child<QLineEdit>(dialog, "TargetEdit");
    auto *copy = &test::Child<QPushButton>(dialog, "CopyButton");
    EXPECT_TRUE(test::Child<CMyStaticTitel>(dialog, "Title").Text().startsWith(u"Von dem Quellverzeichnis"_s));
    // Copy is expected enabled only in the first row, an existing source with the target "/t"; a
    // one-character target, a missing source or an empty source each leave it disabled.
    const struct {
        QString source;
        QString target;
        bool enabled;
    } rows[] = {
        {Path(u"s"_s), u"/t"_s, true},
        {Path(u"s"_s), u"t"_s, false},
        {Path(u"missing"_s), u"/t"_s, false},
        {QString(), u"/t"_s, false},
    };
    for (const auto &row : rows) {
        source->setText(row.source);
        target->setText(row.target);
        EXPECT_EQ(copy->isEnabled(), row.enabled) << row.source.toStdString() << " " << row.target.toStdString();
    }

    // A folder picked with "..." counts at once.
    source->setText(QString());
    m_prompts.folder = Path(u"s"_s);
    target->setText(u"/t"_s);
    // Before the pick the source is empty, so Copy stays disabled; the click must fill the edit
    // from the scripted folder answer and enable Copy without any further typing.
    EXPECT_FALSE(copy->isEnabled());
    test::Child<QPushButton>(dialog, "BrowseSourceButton").click();
    EXPECT_EQ(source->text(), Path(u"s"_s));
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(m_prompts.folderTitles, QStringList{u"Verzeichnis der Quelldateien aussuchen"_s});
}

TEST_F(RightsWindow, CopyCreatesTheTargetLogsBothStepsAndKeepsThePaths)
{
    const QString source = Path(u"s"_s);
    const QString target = Path(u"neu/ziel"_s);
    ASSERT_EQ(::mkdir(testfiles::Bytes(source).constData(), 0700), 0);
    // The mode 02710 includes the setgid bit, and the new target is expected to carry the same
    // mode.
    ASSERT_EQ(::chmod(testfiles::Bytes(source).constData(), 02710), 0);
    ASSERT_TRUE(model::AppSettings().WriteDirectoryRights({source, target}));
    {
        CDlgFilerechte dialog(m_prompts);
        EXPECT_EQ(test::Child<QLineEdit>(dialog, "SourceEdit").text(), source);
        test::Child<QPushButton>(dialog, "CopyButton").click();
        EXPECT_EQ(test::Child<QPlainTextEdit>(dialog, "LogEdit").toPlainText(),
                  u"Zielverzeichnis erfolgreich angelegt.\nVerzeichnisrechte erfolgreich übertragen.\n\n"_s);
        EXPECT_EQ(testfiles::Mode(target), 02710u);
        // A second copy onto the target, which now exists, logs only the rights step, and the log
        // shows just that run's lines.
        test::Child<QPushButton>(dialog, "CopyButton").click();
        EXPECT_EQ(test::Child<QPlainTextEdit>(dialog, "LogEdit").toPlainText(),
                  u"Verzeichnisrechte erfolgreich übertragen.\n\n"_s);
        test::Child<QLineEdit>(dialog, "TargetEdit").setText(Path(u"anders"_s));
        test::Child<QPushButton>(dialog, "CopyButton").click();
        test::Child<QPushButton>(dialog, "CloseButton").click();
    }
    EXPECT_EQ(model::AppSettings().ReadDirectoryRights().ZielVerz, Path(u"anders"_s));
}

} // namespace
