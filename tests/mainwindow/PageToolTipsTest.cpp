/*
 * Tests how option pages build tooltips. CommandText::Tip turns a resource string into tip text,
 * and ui::WrapToolTip breaks it into lines no wider than a pixel width for a given font. A fixture
 * test builds every page through ui::CreatePages. It checks that each numbered control carries the
 * tip for its number and a 20-second display time, and that every other control has no tip.
 */
#include "PageTestSupport.h"

#include "controls/CommandText.h"
#include "mainwindow/PageSet.h"
#include "mainwindow/PageTexts.h"
#include "mainwindow/PageToolTips.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "support/gui/GuiTestApp.h"

#include <QFontMetrics>
#include <QToolTip>

#include <algorithm>

namespace {

using PageToolTipsTest = PageTest;

TEST(PageToolTips, ACarriageReturnInATipStringBreaksTheLine)
{
    GuiTestApp();
    // The leading line feed marks the string as having a tip and is dropped; the carriage return
    // becomes a line feed.
    const QString tip = CommandText::Tip(QStringLiteral("\nErste Zeile\rZweite Zeile"));
    EXPECT_EQ(tip, QStringLiteral("Erste Zeile\nZweite Zeile"));
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 9));
    // At 288 pixels both lines fit, so wrapping keeps the two lines exactly as Tip produced them.
    EXPECT_EQ(ui::WrapToolTip(tip, metrics, 288), QStringLiteral("Erste Zeile\nZweite Zeile"));
}

TEST(PageToolTips, LongLinesAreWrappedAtBlanksWithinTheWidth)
{
    GuiTestApp();
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 9));
    const QString text = QStringLiteral("Es werden nur Dateien kopiert, deren Archivbit gesetzt ist, also Dateien, "
                                        "die seit der letzten Sicherung neu sind oder geändert wurden.\r"
                                        "Wird beim Kopieren mit Kopierdatei nicht verwendet.");
    // Tip receives the text with a leading line feed, the form it needs to produce a tip at all.
    const QString wrapped = ui::WrapToolTip(CommandText::Tip(u'\n' + text), metrics, 200);
    const QStringList lines = wrapped.split(u'\n');
    EXPECT_GT(lines.size(), 3);
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 200) << line.toStdString();
    // Joining the lines with blanks must restore the input with the carriage return read as a
    // blank, which proves wrapping only turns blanks into line feeds and drops no words.
    QString joined = wrapped;
    joined.replace(u'\n', u' ');
    QString plain = text;
    plain.replace(u'\r', u' ');
    EXPECT_EQ(joined, plain);
    // The carriage return forces a break before "Wird beim" even where the previous line still had
    // room.
    EXPECT_TRUE(wrapped.contains(QStringLiteral("\nWird beim")));
}

TEST(PageToolTips, AWordWiderThanTheTipKeepsALineOfItsOwn)
{
    GuiTestApp();
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 9));
    const QString word = QStringLiteral("/sehr/langer/Pfad/ohne/jedes/Leerzeichen/bis/zur/Datei.txt");
    // The path is wider than 100 pixels but is not split; the blanks on both sides of it become
    // line breaks instead.
    EXPECT_EQ(ui::WrapToolTip(QStringLiteral("Datei: ") + word + QStringLiteral(" fertig"), metrics, 100),
              QStringLiteral("Datei:\n") + word + QStringLiteral("\nfertig"));
}

TEST(PageToolTips, AStringWithoutLineFeedGivesNoTip)
{
    // Without a line feed there is no tip, in contrast to the string with a leading line feed
    // above.
    EXPECT_EQ(CommandText::Tip(QStringLiteral("Nur ein Text")), QString());
}

// The numbered controls of each page in tab order, each with the string its tip comes from.
TEST_F(PageToolTipsTest, EveryNumberedControlOfThePagesCarriesItsTip)
{
    // The found ids are sorted before comparison, so each inner list must be in ascending id
    // order. The outer position must match the page's position in the list CreatePages returns.
    const QList<QList<int>> expected = {
        {ControlId::ShowStatusAtNextStart, ControlId::DeleteEmptyTargetDirs, ControlId::IncludeRootDir,
         ControlId::ThreadCount, ControlId::ThreadCountUpDown, ControlId::OnlyArchiveBit, ControlId::ResetArchiveBit,
         ControlId::CompareAfterCopy, ControlId::AppendDateToTarget, ControlId::DeleteTargetOnError,
         ControlId::StartMinimized, ControlId::ExitAfterCopy, ControlId::LogFile, ControlId::PickLogFile,
         ControlId::ShowLogFile, ControlId::ScanOnly, ControlId::CopyDirectoryRights, ControlId::DirectoriesOnly,
         ControlId::OnlyExistingInTarget, ControlId::OnlyMissingInTarget, ControlId::ShutdownAfterCopy,
         ControlId::RebootAfterShutdown, ControlId::DeleteSourceAfterCopy, ControlId::Autostart,
         ControlId::DateFolderFormat, ControlId::LongFileNames},
        {ControlId::CheckFile, ControlId::PickCheckFile, ControlId::ShowCheckFile, ControlId::ChecksumEnabled},
        {ControlId::FileIncludeEnabled, ControlId::FileExcludeEnabled, ControlId::FileIncludePatterns,
         ControlId::FileExcludePatterns, ControlId::DirIncludeEnabled, ControlId::DirIncludePatterns,
         ControlId::DirExcludeEnabled, ControlId::DirExcludePatterns},
        {ControlId::DateFromText, ControlId::DateToText, ControlId::RelativeHours, ControlId::RelativeDays},
        {ControlId::CopiedListFile, ControlId::PickCopiedListFile, ControlId::ShowCopiedListFile,
         ControlId::RetryListFile, ControlId::PickRetryListFile, ControlId::ShowRetryListFile,
         ControlId::SkippedListFile, ControlId::PickSkippedListFile, ControlId::ShowSkippedListFile,
         ControlId::DeleteSkippedListAtEnd, ControlId::DeleteCopiedListAtEnd, ControlId::DeleteRetryListAtEnd,
         ControlId::RetryRun},
        {ControlId::CompressExcludeEnabled, ControlId::CompressExcludePatterns, ControlId::CompressFiles,
         ControlId::VerifyCompressed},
        {ControlId::DecompressFiles},
    };
    // The test gets one page per entry of expected, each built with the fixture's environment.
    const QList<IOptionPage *> pages = ui::CreatePages(Environment());
    ASSERT_EQ(pages.size(), expected.size());
    for (qsizetype tab = 0; tab < pages.size(); ++tab) {
        QList<int> found;
        for (QWidget *control : pages[tab]->Widget().findChildren<QWidget *>()) {
            const int id = ui::CBasisPage::ControlId(*control);
            // Controls outside the tip range, including those CBasisPage::ControlId gives no tip
            // number, must have no tooltip at all.
            if (id < ui::CBasisPage::FirstTipId || id > ui::CBasisPage::LastTipId) {
                EXPECT_TRUE(control->toolTip().isEmpty()) << id;
                continue;
            }
            found.append(id);
            // The field "Tage" shares its number with a box of the page "Dateien".
            const int tipId = tab == 3 && id == ControlId::RelativeDays ? PageText::DaysTip : id;
            EXPECT_EQ(control->toolTip(), ui::ToolTipText(tipId)) << id;
            // 20000 ms means each tip stays visible for 20 seconds.
            EXPECT_EQ(control->toolTipDuration(), 20000) << id;
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected[tab]) << tab;
    }
    // The pages come back as raw pointers and the test deletes them itself.
    qDeleteAll(pages.begin(), pages.end());
}

} // namespace
