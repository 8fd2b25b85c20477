/*
 * Checks small main-window helpers on their own: how recent-file paths are shortened and turned
 * into menu texts, which drops of paths the job list accepts, how the parameter sheet shows, keeps
 * and writes the temporary directory setting, and that Qt's own dialog texts come out in German.
 * The recent-file and drop tests run table rows through a free function and compare each result.
 * The sheet tests use the MainWindowTest fixture's scripted prompts and temporary folder, then
 * read the application settings back.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CPropPageAllgemein.h"
#include "mainwindow/CSheetParam.h"
#include "mainwindow/DropTarget.h"
#include "mainwindow/QtTexts.h"
#include "mainwindow/RecentFiles.h"
#include "model/CSettings.h"
#include "engine/CUtil.h"
#include "support/gui/GuiTestApp.h"
#include "support/Child.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

namespace {

// Each row pairs a path with the text AbbreviatePath must give. Leading folders give way to "/..."
// (or "..." for a relative path) until the text fits in 30 characters, and the file name is always
// kept whole. For example, "/.../der/nicht/passt/dazuu.zelv" would be 31 characters, so "der" is
// dropped as well, leaving 27.
TEST(RecentFiles, AbbreviatesLongPathsKeepingTheFileName)
{
    const struct {
        const char *path;
        const char *shown;
    } rows[] = {
        {"/home/anna/a.zelv", "/home/anna/a.zelv"},
        {"/home/anna/projekte/2026/woche.zelv", "/.../projekte/2026/woche.zelv"},
        {"/sehr/langer/ordnername/der/nicht/passt/tag.zelv", "/.../der/nicht/passt/tag.zelv"},
        {"/sehr/langer/ordnername/der/nicht/passt/dazuu.zelv", "/.../nicht/passt/dazuu.zelv"},
        {"/a/ein-dateiname-der-allein-zu-lang-ist.zelv", "ein-dateiname-der-allein-zu-lang-ist.zelv"},
        {"relativ/ordner/mit/vielen/teilen/x.zelv", ".../mit/vielen/teilen/x.zelv"},
    };
    for (const auto &row : rows) {
        const QString shown = AbbreviatePath(QString::fromUtf8(row.path));
        EXPECT_EQ(shown, QString::fromUtf8(row.shown)) << row.path;
        // This check holds for every row: a shown text longer than 30 characters is allowed only
        // when it is the bare file name with no folder in it.
        if (shown.size() > 30) {
            EXPECT_FALSE(shown.contains(u'/')) << "only a file name alone may be longer";
        }
    }
    // Entries are numbered from 1 behind an accelerator ampersand. An ampersand in the path is
    // doubled so it shows as itself instead of marking a shortcut key. Index 15 gives "&16", so
    // two-digit numbers are kept whole.
    EXPECT_EQ(RecentFileMenuText(0, QStringLiteral("/a&b.zelv")), QStringLiteral("&1 /a&&b.zelv"));
    EXPECT_EQ(RecentFileMenuText(15, QStringLiteral("/x.zelv")), QStringLiteral("&16 /x.zelv"));
}

// A drop is judged from its paths and the cell under it. -1 for the source or target row means no
// cell of that column. Only a single existing folder on a row, or a single existing project file
// anywhere, is taken; anything else yields None with row -1.
TEST(DropTarget, TakesOneFolderOnADirectoryCellOrOneProjectFile)
{
    GuiTestApp();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ordner"));
    QDir().mkpath(folder);
    // The upper-case ".Zelv" extension checks that the project file is recognised regardless of
    // the case of its extension.
    const QString project = dir.filePath(QStringLiteral("p.Zelv"));
    const QString text = dir.filePath(QStringLiteral("t.txt"));
    // Opening a temporary QFile for writing creates the empty file, which is closed again when the
    // temporary is destroyed.
    QFile(project).open(QIODevice::WriteOnly);
    QFile(text).open(QIODevice::WriteOnly);
    using K = DropTarget::Kind;
    const struct {
        QStringList paths;
        int sourceRow;
        int targetRow;
        K kind;
        int row;
    } rows[] = {
        {{folder}, 2, -1, K::SourceOfRow, 2},
        {{folder}, -1, 0, K::TargetOfRow, 0},
        {{folder}, -1, -1, K::None, -1},
        {{folder, folder}, 1, -1, K::None, -1},
        {{project}, -1, -1, K::ProjectFile, -1},
        {{project}, 3, -1, K::ProjectFile, -1},
        {{text}, 1, -1, K::None, -1},
        {{dir.filePath(QStringLiteral("fehlt.zelv"))}, -1, -1, K::None, -1},
        {{}, 1, -1, K::None, -1},
    };
    for (const auto &row : rows) {
        const DropTarget target = EvaluateDrop(row.paths, row.sourceRow, row.targetRow);
        EXPECT_EQ(target.TargetKind, row.kind) << row.paths.join(u',').toStdString();
        EXPECT_EQ(target.Row, row.row) << row.paths.join(u',').toStdString();
    }
}

class ParameterSheet : public MainWindowTest {
protected:
    // The sheet's line edit is found by its object name "TempDir".
    QLineEdit *Field(CSheetParam &sheet) const { return &test::Child<QLineEdit>(sheet, "TempDir"); }
    bool SettingWritten() const
    {
        // The marker default "<fehlt>" tells an absent key apart from a stored empty string, so
        // any write, even of an empty path, counts.
        return model::AppSettings().File().GetString(QStringLiteral("Allgemein"), QStringLiteral("TempPath"),
                                                     QStringLiteral("<fehlt>"))
            != QStringLiteral("<fehlt>");
    }
};

TEST_F(ParameterSheet, ShowsTheTemporaryDirectoryAndOkWithoutChangeWritesNothing)
{
    CSheetParam sheet(prompts);
    // The field starts with the directory the program currently uses, and the page is not marked
    // changed just by showing it.
    EXPECT_EQ(Field(sheet)->text(), CUtil::GetTempDirectory());
    EXPECT_FALSE(sheet.PageAllgemein().IsChanged());
    sheet.accept();
    EXPECT_FALSE(SettingWritten());
}

// Typing alone enables Apply. OK stores the text unchecked, but the program's effective temporary
// directory does not become a folder that is missing.
TEST_F(ParameterSheet, TypedPathIsStoredOnOkEvenWhenItDoesNotExist)
{
    CSheetParam sheet(prompts);
    const QString missing = temp.filePath(QStringLiteral("gibt-es-nicht"));
    Field(sheet)->setText(missing);
    EXPECT_TRUE(test::Child<QPushButton>(sheet, "Apply").isEnabled());
    sheet.accept();
    EXPECT_EQ(model::AppSettings().TempPath(), missing);
    EXPECT_NE(CUtil::GetTempDirectory(), missing) << "the program falls back to the system's folder";
}

TEST_F(ParameterSheet, CancelDiscardsAndApplyWritesAtOnce)
{
    {
        CSheetParam sheet(prompts);
        Field(sheet)->setText(QStringLiteral("/verworfen"));
        sheet.reject();
    }
    EXPECT_FALSE(SettingWritten());
    CSheetParam sheet(prompts);
    const QString folder = Dir(QStringLiteral("temp-neu"));
    // The scripted folder prompt returns this path when the page's browse handler asks, and it
    // records the dialog title it was shown with.
    prompts.folder = folder;
    sheet.PageAllgemein().OnBrowse();
    EXPECT_EQ(prompts.folderTitles, QStringList{QStringLiteral("Temporäres Verzeichnis auswählen")});
    EXPECT_EQ(Field(sheet)->text(), folder);
    auto *apply = &test::Child<QPushButton>(sheet, "Apply");
    ASSERT_TRUE(apply->isEnabled());
    // Apply writes at once without closing the sheet, disables itself again, and the new folder
    // takes effect immediately.
    apply->click();
    EXPECT_EQ(model::AppSettings().TempPath(), folder);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(CUtil::GetTempDirectory(), folder);
}

} // namespace

namespace {

// Qt's own dialogs speak German whatever the user's locale (CI installs Qt's translations).
TEST(QtGermanTexts, FileDialogsAndButtonsSpeakGerman)
{
    QTranslator translator;
    // The assertion fails with a hint when Qt's German translation files cannot be found on the
    // machine.
    ASSERT_TRUE(InstallQtGermanTexts(GuiTestApp(), translator))
        << "Qt's German texts (qt6-translations-l10n) are not installed";
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // The translator is removed right after the two lookups, so later tests in the same process
    // see Qt's untranslated texts again.
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(lookIn, QStringLiteral("Suchen in:"));
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
}

} // namespace
