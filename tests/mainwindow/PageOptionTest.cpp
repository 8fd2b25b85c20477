/*
 * Tests the general options page: twenty check boxes, a thread-count field with up-down buttons, a
 * log-file field with pick and show buttons, and the date-folder combo. The fixture builds the
 * page lazily with a fixed start time, so the combo texts can be compared with literal dates.
 * Beyond the show-and-take round trip, the tests pin down the enabling rules between boxes and the
 * question asked before deleting sources. They also cover thread-count validation, whose refusal
 * warns, focuses the field, brings the page's tab forward and stops later rules and the file pick.
 */
#include "PageTestSupport.h"

#include "controls/CUpDownCtrl.h"
#include "mainwindow/PageOption.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using Group = model::CPageOption;

// Pairs a box's control id with the qint32 field it shows, for the loops over all boxes.
struct CheckField {
    int id;
    qint32 Group::*field;
};

// Every check box of the page; the reset and round-trip tests read them from here, while the
// modified test lists its own ids.
const CheckField kCheckFields[] = {
    {ControlId::OnlyArchiveBit, &Group::OnlyArchiveBit},
    {ControlId::ResetArchiveBit, &Group::ResetArchiveBit},
    {ControlId::CompareAfterCopy, &Group::CompareAfterCopy},
    {ControlId::AppendDateToTarget, &Group::AppendDateToTarget},
    {ControlId::DeleteTargetOnError, &Group::DeleteTargetOnError},
    {ControlId::ScanOnly, &Group::ScanOnly},
    {ControlId::OnlyExistingInTarget, &Group::OnlyExistingInTarget},
    {ControlId::OnlyMissingInTarget, &Group::OnlyMissingInTarget},
    {ControlId::DeleteSourceAfterCopy, &Group::DeleteSourceAfterCopy},
    {ControlId::Autostart, &Group::Autostart},
    {ControlId::StartMinimized, &Group::StartMinimized},
    {ControlId::ExitAfterCopy, &Group::ExitAfterCopy},
    {ControlId::ShutdownAfterCopy, &Group::ShutdownAfterCopy},
    {ControlId::RebootAfterShutdown, &Group::RebootAfterShutdown},
    {ControlId::LongFileNames, &Group::LongFileNames},
    {ControlId::CopyDirectoryRights, &Group::CopyDirectoryRights},
    {ControlId::DirectoriesOnly, &Group::DirectoriesOnly},
    {ControlId::ShowStatusAtNextStart, &Group::ShowStatusAtNextStart},
    {ControlId::DeleteEmptyTargetDirs, &Group::DeleteEmptyTargetDirs},
    {ControlId::IncludeRootDir, &Group::IncludeRootDir},
};

// The page start time handed to the page; the combo's eight folder names are formatted from it.
const QDateTime kFirstOfMarch(QDate(2015, 3, 1), QTime(14, 5, 9));

class PageOptionTest : public PageTest {
protected:
    // The page is created on first use, after any project set-up in the test body.
    ui::CPageOption &Page()
    {
        if (!m_page)
            m_page = std::make_unique<ui::CPageOption>(Environment(), kFirstOfMarch);
        return *m_page;
    }
    QCheckBox &Box(int id) { return Find<QCheckBox>(Page(), id); }
    QLineEdit &Edit(int id) { return Find<QLineEdit>(Page(), id); }
    // The date-folder format combo, the only combo on the page.
    QComboBox &Combo() { return Find<QComboBox>(Page(), ControlId::DateFolderFormat); }

private:
    std::unique_ptr<ui::CPageOption> m_page;
};

TEST_F(PageOptionTest, ResetShowsTheDefaults)
{
    // Non-default values before Reset, so a page that ignored Reset would fail the checks below.
    project.Option.OnlyArchiveBit = 1;
    project.Option.LogFile = QStringLiteral("/alt/protokoll.txt");
    project.Reset();
    Page();
    for (const CheckField &row : kCheckFields)
        EXPECT_EQ(Box(row.id).isChecked(), Group{}.*row.field != 0) << row.id;
    EXPECT_EQ(Edit(ControlId::ThreadCount).text(), QStringLiteral("1"));
    EXPECT_EQ(Edit(ControlId::LogFile).text(), QString());
    EXPECT_EQ(Combo().currentIndex(), 0);
    // With the date folder off, both target comparisons are usable and the combo is not; with
    // shutdown and empty-directory deletion off, reboot and root directory are disabled.
    EXPECT_TRUE(Box(ControlId::OnlyExistingInTarget).isEnabled());
    EXPECT_TRUE(Box(ControlId::OnlyMissingInTarget).isEnabled());
    EXPECT_FALSE(Combo().isEnabled());
    EXPECT_FALSE(Box(ControlId::RebootAfterShutdown).isEnabled());
    EXPECT_FALSE(Box(ControlId::IncludeRootDir).isEnabled());
    // Building the page over the reset project must not count as a change.
    EXPECT_FALSE(project.Modified);
}

TEST_F(PageOptionTest, EveryFieldGoesToItsControlAndBack)
{
    for (const CheckField &row : kCheckFields)
        project.Option.*row.field = 1;
    project.Option.AppendDateToTarget = 0; // it would clear the two target comparisons
    // 3 is the top of the thread-count range; 7 is the item data of the seventh combo entry.
    project.Option.ThreadCount = 3;
    project.Option.DateFolderFormatId = 7;
    project.Option.LogFile = QStringLiteral("/daten/protokoll.txt");
    const Group loaded = project.Option;
    Page().ShowValues();
    for (const CheckField &row : kCheckFields)
        EXPECT_EQ(Box(row.id).isChecked(), loaded.*row.field != 0) << row.id;
    EXPECT_EQ(Edit(ControlId::ThreadCount).text(), QStringLiteral("3"));
    // The combo is compared by item data, not index: id 7 sits at index 6, because data is index
    // plus one.
    EXPECT_EQ(Combo().currentData().toInt(), 7);
    EXPECT_EQ(Edit(ControlId::LogFile).text(), loaded.LogFile);

    // Default values first, so TakeValues must write every field back to reach the loaded state.
    project.Option = Group{};
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Option, loaded);
}

TEST_F(PageOptionTest, ControlsWriteTheirFieldAsTheyChange)
{
    Box(ControlId::OnlyArchiveBit).click();
    Edit(ControlId::LogFile).setText(QStringLiteral("/neu/protokoll.txt"));
    // Index 2 carries data 3, so DateFolderFormatId must become 3.
    Combo().setCurrentIndex(2);
    EXPECT_EQ(project.Option.OnlyArchiveBit, 1);
    EXPECT_EQ(project.Option.LogFile, QStringLiteral("/neu/protokoll.txt"));
    EXPECT_EQ(project.Option.DateFolderFormatId, 3);
}

TEST_F(PageOptionTest, EveryChangeMarksTheProjectModified)
{
    for (int id : {ControlId::OnlyArchiveBit,        ControlId::ResetArchiveBit,
                   ControlId::CompareAfterCopy,      ControlId::AppendDateToTarget,
                   ControlId::DeleteTargetOnError,   ControlId::StartMinimized,
                   ControlId::ExitAfterCopy,         ControlId::ScanOnly,
                   ControlId::CopyDirectoryRights,   ControlId::DirectoriesOnly,
                   ControlId::OnlyExistingInTarget,  ControlId::OnlyMissingInTarget,
                   ControlId::ShutdownAfterCopy,     ControlId::RebootAfterShutdown,
                   ControlId::DeleteSourceAfterCopy, ControlId::Autostart,
                   ControlId::LongFileNames,         ControlId::ShowStatusAtNextStart,
                   ControlId::DeleteEmptyTargetDirs, ControlId::IncludeRootDir}) {
        project.Modified = false;
        // Some boxes start disabled by the dependency rules, and a disabled button ignores
        // click(), so each box is enabled by hand first.
        Box(id).setEnabled(true);
        Box(id).click();
        EXPECT_TRUE(project.Modified) << id;
    }
    project.Modified = false;
    Edit(ControlId::ThreadCount).setText(QStringLiteral("2"));
    EXPECT_TRUE(project.Modified);
    project.Modified = false;
    Edit(ControlId::LogFile).setText(QStringLiteral("x"));
    EXPECT_TRUE(project.Modified);
    project.Modified = false;
    // The combo is disabled while the date folder is off, so it is enabled by hand before the
    // index changes.
    Combo().setEnabled(true);
    Combo().setCurrentIndex(4);
    EXPECT_TRUE(project.Modified);
}

TEST_F(PageOptionTest, ShowingValuesDoesNotMarkTheProjectModified)
{
    // Values differ from the defaults so every control really changes while ShowValues runs; the
    // project must still stay unmodified.
    project.Option.ThreadCount = 2;
    project.Option.LogFile = QStringLiteral("/a.txt");
    project.Option.DateFolderFormatId = 4;
    Page().ShowValues();
    EXPECT_FALSE(project.Modified);
}

TEST_F(PageOptionTest, DateFolderClearsAndDisablesTheTargetComparisonsAndEnablesTheCombo)
{
    // Both comparisons are switched on first, so the date-folder click can be seen to clear them
    // in the boxes and in the project.
    Box(ControlId::OnlyExistingInTarget).click();
    Box(ControlId::OnlyMissingInTarget).click();
    Box(ControlId::AppendDateToTarget).click();
    EXPECT_FALSE(Box(ControlId::OnlyExistingInTarget).isChecked());
    EXPECT_FALSE(Box(ControlId::OnlyMissingInTarget).isChecked());
    EXPECT_FALSE(Box(ControlId::OnlyExistingInTarget).isEnabled());
    EXPECT_FALSE(Box(ControlId::OnlyMissingInTarget).isEnabled());
    EXPECT_TRUE(Combo().isEnabled());
    EXPECT_EQ(project.Option.OnlyExistingInTarget, 0);
    EXPECT_EQ(project.Option.OnlyMissingInTarget, 0);

    // Switching the date folder off enables the comparisons again but leaves them cleared; the
    // earlier checks are not restored.
    Box(ControlId::AppendDateToTarget).click();
    EXPECT_TRUE(Box(ControlId::OnlyExistingInTarget).isEnabled());
    EXPECT_TRUE(Box(ControlId::OnlyMissingInTarget).isEnabled());
    EXPECT_FALSE(Box(ControlId::OnlyExistingInTarget).isChecked());
    EXPECT_FALSE(Box(ControlId::OnlyMissingInTarget).isChecked());
    EXPECT_FALSE(Combo().isEnabled());
}

TEST_F(PageOptionTest, BothTargetComparisonsMayBeOnTogether)
{
    Box(ControlId::OnlyExistingInTarget).click();
    Box(ControlId::OnlyMissingInTarget).click();
    EXPECT_EQ(project.Option.OnlyExistingInTarget, 1);
    EXPECT_EQ(project.Option.OnlyMissingInTarget, 1);
}

TEST_F(PageOptionTest, SwitchingAnOptionOffClearsAndDisablesItsDependant)
{
    // Each row pairs an option with the box it enables and that box's project field.
    const struct {
        int option;
        int dependant;
        qint32 Group::*dependantField;
    } rows[] = {{ControlId::ShutdownAfterCopy, ControlId::RebootAfterShutdown, &Group::RebootAfterShutdown},
                {ControlId::DeleteEmptyTargetDirs, ControlId::IncludeRootDir, &Group::IncludeRootDir}};
    for (const auto &row : rows) {
        // The option starts off, so this click turns it on and must enable its dependant.
        Box(row.option).click();
        ASSERT_TRUE(Box(row.dependant).isEnabled()) << row.option;
        Box(row.dependant).click();
        ASSERT_EQ(project.Option.*row.dependantField, 1);
        // Switching the option off must uncheck, disable and zero the dependant.
        Box(row.option).click();
        EXPECT_FALSE(Box(row.dependant).isChecked()) << row.option;
        EXPECT_FALSE(Box(row.dependant).isEnabled()) << row.option;
        EXPECT_EQ(project.Option.*row.dependantField, 0) << row.option;
    }
}

TEST_F(PageOptionTest, LoadedValuesFollowTheDependencies)
{
    project.Option.AppendDateToTarget = 1;
    project.Option.OnlyExistingInTarget = 1;
    project.Option.RebootAfterShutdown = 1;
    project.Option.IncludeRootDir = 1;
    Page().ShowValues();
    EXPECT_FALSE(Box(ControlId::OnlyExistingInTarget).isChecked());
    EXPECT_FALSE(Box(ControlId::RebootAfterShutdown).isChecked());
    EXPECT_FALSE(Box(ControlId::IncludeRootDir).isChecked());
    EXPECT_EQ(project.Option.OnlyExistingInTarget, 0);
    EXPECT_EQ(project.Option.RebootAfterShutdown, 0);
    EXPECT_EQ(project.Option.IncludeRootDir, 0);
}

TEST_F(PageOptionTest, AnsweringNoToDeletingSourcesLeavesTheBoxClearAndTheProjectModified)
{
    // Switching the box on asks one question; answering No unchecks it again, yet the click still
    // counts as a change.
    prompts.answer = ui::Answer::No;
    Box(ControlId::DeleteSourceAfterCopy).click();
    EXPECT_EQ(prompts.questions, QStringList{LoadStr(220)});
    EXPECT_FALSE(Box(ControlId::DeleteSourceAfterCopy).isChecked());
    EXPECT_EQ(project.Option.DeleteSourceAfterCopy, 0);
    EXPECT_TRUE(project.Modified);
}

TEST_F(PageOptionTest, AnsweringYesKeepsDeletingSourcesAndSwitchingItOffAsksNothing)
{
    prompts.answer = ui::Answer::Yes;
    Box(ControlId::DeleteSourceAfterCopy).click();
    EXPECT_TRUE(Box(ControlId::DeleteSourceAfterCopy).isChecked());
    EXPECT_EQ(project.Option.DeleteSourceAfterCopy, 1);
    Box(ControlId::DeleteSourceAfterCopy).click();
    // Switching it off must not ask again, so the recorded questions stay at one.
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(project.Option.DeleteSourceAfterCopy, 0);
}

TEST_F(PageOptionTest, ThreadCountIsValidated)
{
    // The thread-count label text, which both warning formats include.
    const QString label = ControlText(LabelId::ThreadCount);
    // Each row holds the typed text, the value TakeValues should store (nullopt for a refusal) and
    // the expected warning. Surrounding spaces are accepted, so " 3 " gives 3. Numbers outside
    // 1..3 get the format with the label and both bounds. Text that is not a whole number, the
    // empty string included, gets the format with the label alone.
    const struct {
        const char16_t *text;
        std::optional<qint32> taken;
        QString warning;
    } rows[] = {
        {u"1", 1, QString()},
        {u" 3 ", 3, QString()},
        {u"0", std::nullopt, FormatStr(5882, {label, qint64(1), qint64(3)})},
        {u"4", std::nullopt, FormatStr(5882, {label, qint64(1), qint64(3)})},
        {u"-2", std::nullopt, FormatStr(5882, {label, qint64(1), qint64(3)})},
        {u"zwei", std::nullopt, FormatStr(5881, {label})},
        {u"", std::nullopt, FormatStr(5881, {label})},
        {u"2x", std::nullopt, FormatStr(5881, {label})},
    };
    for (const auto &row : rows) {
        // Set to 2 for every row, so a refused text can be seen to leave the old value, as
        // value_or(2) expects.
        project.Option.ThreadCount = 2;
        prompts.warnings.clear();
        Edit(ControlId::ThreadCount).setText(QString::fromUtf16(row.text));
        EXPECT_EQ(Page().TakeValues(), row.taken.has_value()) << Edit(ControlId::ThreadCount).text().toStdString();
        EXPECT_EQ(project.Option.ThreadCount, row.taken.value_or(2));
        // A null warning in the row means no warning at all; otherwise exactly one.
        EXPECT_EQ(prompts.warnings, row.warning.isNull() ? QStringList() : QStringList{row.warning});
    }
}

TEST_F(PageOptionTest, ARefusedThreadCountGetsTheFocus)
{
    // Focus moves only in a shown, active window, so the page is shown before the focus check.
    ShowActive(Page());
    Edit(ControlId::LogFile).setFocus();
    // 9 is above the maximum of 3, so TakeValues refuses it and must move focus away from the
    // log-file field.
    Edit(ControlId::ThreadCount).setText(QStringLiteral("9"));
    EXPECT_FALSE(Page().TakeValues());
    EXPECT_TRUE(Edit(ControlId::ThreadCount).hasFocus());
}

TEST_F(PageOptionTest, ARefusedValueBringsItsPageToTheFront)
{
    // The page sits on tab 0 while tab 1 is current, so the test can see a refusal switch back to
    // the page's tab.
    QTabWidget tabs;
    tabs.addTab(&Page(), QStringLiteral("Option"));
    tabs.addTab(new QWidget, QStringLiteral("Andere"));
    tabs.setCurrentIndex(1);
    Edit(ControlId::ThreadCount).setText(QStringLiteral("0"));
    EXPECT_FALSE(Page().TakeValues());
    EXPECT_EQ(tabs.currentIndex(), 0);
    // The page is detached before tabs is destroyed; the tab widget would otherwise delete a page
    // that m_page also owns.
    tabs.removeTab(0);
    Page().setParent(nullptr);
}

TEST_F(PageOptionTest, ARefusedThreadCountStopsTheEnablingRules)
{
    // With OnlyExistingInTarget on and an invalid thread count typed, the date-folder click must
    // stop at validation. The comparison stays checked and enabled, and exactly one warning is
    // shown.
    Box(ControlId::OnlyExistingInTarget).click();
    Edit(ControlId::ThreadCount).setText(QStringLiteral("abc"));
    Box(ControlId::AppendDateToTarget).click();
    EXPECT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(Box(ControlId::OnlyExistingInTarget).isChecked());
    EXPECT_TRUE(Box(ControlId::OnlyExistingInTarget).isEnabled());
}

TEST_F(PageOptionTest, UpDownStepsTheThreadCountWithinItsRange)
{
    // The up-down range matches the accepted thread counts, 1 to 3.
    CUpDownCtrl &upDown = Find<CUpDownCtrl>(Page(), ControlId::ThreadCountUpDown);
    EXPECT_EQ(upDown.Lower(), 1);
    EXPECT_EQ(upDown.Upper(), 3);
    project.Modified = false;
    // Up from the shown 1 gives 2; two more clicks stop at the upper bound 3 instead of reaching
    // 4.
    upDown.UpButton().click();
    EXPECT_EQ(Edit(ControlId::ThreadCount).text(), QStringLiteral("2"));
    EXPECT_TRUE(project.Modified);
    upDown.UpButton().click();
    upDown.UpButton().click();
    EXPECT_EQ(Edit(ControlId::ThreadCount).text(), QStringLiteral("3"));
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Option.ThreadCount, 3);
}

TEST_F(PageOptionTest, TheUpDownPositionFollowsTheShownValue)
{
    project.Option.ThreadCount = 2;
    Page().ShowValues();
    // ShowValues must move the up-down position as well as the text.
    EXPECT_EQ(Find<CUpDownCtrl>(Page(), ControlId::ThreadCountUpDown).Pos(), 2);
}

TEST_F(PageOptionTest, TheComboListsTheEightDateFoldersOfThePageStart)
{
    // Formatted from 2015-03-01 14:05:09: four-digit years first, then two-digit years; each as
    // date only and then with time, with underscores and without.
    const QStringList expected = {QStringLiteral("2015_03_01"),        QStringLiteral("20150301"),
                                  QStringLiteral("2015_03_01_14_05_09"), QStringLiteral("20150301140509"),
                                  QStringLiteral("15_03_01"),          QStringLiteral("150301"),
                                  QStringLiteral("15_03_01_14_05_09"), QStringLiteral("150301140509")};
    ASSERT_EQ(Combo().count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Combo().itemText(i), expected[i]);
        // Item data is the index plus one, so the ids run from 1 to 8.
        EXPECT_EQ(Combo().itemData(i).toInt(), i + 1);
    }
}

TEST_F(PageOptionTest, AnUnknownDateFolderIdSelectsNothingAndCountsAsTheFirst)
{
    // 9 matches no item's data, so nothing is selected; TakeValues then stores 1, the first id.
    project.Option.DateFolderFormatId = 9;
    Page().ShowValues();
    EXPECT_EQ(Combo().currentIndex(), -1);
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Option.DateFolderFormatId, 1);
}

TEST_F(PageOptionTest, PickingALogFileWithoutExtensionAppendsTxt)
{
    project.Option.LogFile = QStringLiteral("/alt/log.txt");
    Page().ShowValues();
    // The picked path has no extension; the dialog must start at the old log file, and .txt is
    // appended before the path goes into both the project and the field.
    prompts.pickedFile = QStringLiteral("/daten/sicherung/protokoll");
    Find<QPushButton>(Page(), ControlId::PickLogFile).click();
    EXPECT_EQ(prompts.pickStarts, QStringList{QStringLiteral("/alt/log.txt")});
    EXPECT_EQ(project.Option.LogFile, QStringLiteral("/daten/sicherung/protokoll.txt"));
    EXPECT_EQ(Edit(ControlId::LogFile).text(), project.Option.LogFile);
    EXPECT_TRUE(project.Modified);
}

TEST_F(PageOptionTest, CancellingThePickChangesNothing)
{
    project.Option.LogFile = QStringLiteral("/alt/log.txt");
    Page().ShowValues();
    // No file is picked here, so the click counts as cancelled: the log file stays and Modified
    // stays false.
    Find<QPushButton>(Page(), ControlId::PickLogFile).click();
    EXPECT_EQ(project.Option.LogFile, QStringLiteral("/alt/log.txt"));
    EXPECT_FALSE(project.Modified);
}

TEST_F(PageOptionTest, ARefusedThreadCountStopsThePick)
{
    // 5 is out of range, so the pick button validates first, warns once and does not open the
    // dialog.
    Edit(ControlId::ThreadCount).setText(QStringLiteral("5"));
    prompts.pickedFile = QStringLiteral("/neu.txt");
    Find<QPushButton>(Page(), ControlId::PickLogFile).click();
    EXPECT_TRUE(prompts.pickStarts.isEmpty());
    EXPECT_EQ(prompts.warnings.size(), 1);
}

TEST_F(PageOptionTest, ShowingTheLogFileNeedsAnExistingFile)
{
    // A real file on disk is needed because the show button acts only on an existing path; the
    // missing one shows nothing.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("protokoll.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Edit(ControlId::LogFile).setText(dir.filePath(QStringLiteral("fehlt.txt")));
    Find<QPushButton>(Page(), ControlId::ShowLogFile).click();
    EXPECT_TRUE(prompts.shownFiles.isEmpty());
    Edit(ControlId::LogFile).setText(existing);
    Find<QPushButton>(Page(), ControlId::ShowLogFile).click();
    EXPECT_EQ(prompts.shownFiles, QStringList{existing});
}

TEST_F(PageOptionTest, ShutdownAndDeletingSourcesStandOnALightRedField)
{
    // These two boxes fill their background with light red (255, 192, 192); an ordinary box such
    // as OnlyArchiveBit does not.
    for (int id : {ControlId::ShutdownAfterCopy, ControlId::DeleteSourceAfterCopy}) {
        EXPECT_TRUE(Box(id).autoFillBackground()) << id;
        EXPECT_EQ(Box(id).palette().color(QPalette::Window), QColor(255, 192, 192)) << id;
    }
    EXPECT_FALSE(Box(ControlId::OnlyArchiveBit).autoFillBackground());
}

} // namespace

namespace {

TEST_F(PageOptionTest, AThreadCountOutOfRangeIsRefusedWhenTheFieldIsLeft)
{
    const QString label = ControlText(LabelId::ThreadCount);
    // Leaving the field validates as well, without TakeValues: an in-range value warns nothing,
    // and out-of-range or non-numeric text warns once.
    const struct {
        const char16_t *text;
        QString warning;
    } rows[] = {
        {u"2", QString()},
        {u"99", FormatStr(5882, {label, qint64(1), qint64(3)})},
        {u"-1", FormatStr(5882, {label, qint64(1), qint64(3)})},
        {u"drei", FormatStr(5881, {label})},
    };
    for (const auto &row : rows) {
        prompts.warnings.clear();
        Edit(ControlId::ThreadCount).setText(QString::fromUtf16(row.text));
        Leave(Edit(ControlId::ThreadCount));
        EXPECT_EQ(prompts.warnings, row.warning.isNull() ? QStringList() : QStringList{row.warning})
            << QString::fromUtf16(row.text).toStdString();
    }
}

} // namespace
