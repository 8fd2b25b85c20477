/*
 * Tests the help window, the about box and the software update command of the main frame. The
 * fixture's helpers close the help window and flush deferred deletes so that HelpWindow() is null
 * again. They catch the modal about box through prompts.exec so it can be inspected while it is
 * open. They also find a visible top-level window named FileViewer, which the about box's
 * double-clicks open. The update test plays the part of the update program on a local socket and
 * sends it the message that closes the main window.
 */
#include "MainWindowFixture.h"

#include "engine/CUtil.h"
#include "mainwindow/CAboutDlg.h"
#include "mainwindow/CDlgHilfe.h"
#include "mainwindow/CommandIds.h"
#include "model/CSettings.h"
#include "platform/UserInfo.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "update/UpdateLauncher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrlQuery>

namespace {

namespace C = CommandId;

class HelpAndAbout : public MainWindowTest {
protected:
    // Dereferenced without a check, since the frame's command table holds a Help action.
    QAction &HelpAction() const { return *Frame().Action(C::Help); }

    void CloseHelp()
    {
        // The closed window is removed through a deferred delete. The posted deletes are flushed
        // so HelpWindow() reads null, and command states are refreshed so the check mark follows.
        Frame().HelpWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Frame().UpdateCommandStates();
    }

    // The about box the "Hilfe" menu shows, read while it is open.
    void ShowAbout(const std::function<void(CAboutDlg &)> &inspect)
    {
        bool shown = false;
        // prompts.exec stands in for a dialog's exec. It returns Accepted, and shown records that
        // an about box really passed through it.
        prompts.exec = [&](QDialog &dialog) {
            auto *about = qobject_cast<CAboutDlg *>(&dialog);
            EXPECT_NE(about, nullptr);
            if (about) {
                shown = true;
                inspect(*about);
            }
            return int(QDialog::Accepted);
        };
        Frame().Action(C::About)->trigger();
        EXPECT_TRUE(shown);
    }

    QWidget *FileViewer() const
    {
        // Only visible windows count, so a viewer that has been closed but not yet deleted is not
        // found.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("FileViewer") && window->isVisible())
                return window;
        }
        return nullptr;
    }
};

TEST_F(HelpAndAbout, HelpCommandKeepsOneWindowRestoresItAndChecksTheItem)
{
    EXPECT_FALSE(HelpAction().isChecked());
    HelpAction().trigger();
    CDlgHilfe *help = Frame().HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(HelpAction().isChecked());

    // A second trigger must restore the minimized window rather than make a new one.
    help->setWindowState(Qt::WindowMinimized);
    HelpAction().trigger();
    EXPECT_EQ(Frame().HelpWindow(), help) << "a second window was made";
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(HelpAction().isChecked());

    CloseHelp();
    EXPECT_EQ(Frame().HelpWindow(), nullptr) << "closing ends the window";
    EXPECT_FALSE(HelpAction().isChecked());

    HelpAction().trigger();
    ASSERT_NE(Frame().HelpWindow(), nullptr);
    // Escape must end the window exactly as the close box does, which is checked after the
    // deferred deletes.
    QTest::keyClick(Frame().HelpWindow(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().HelpWindow(), nullptr) << "Escape ends the window as the close box does";
}

TEST_F(HelpAndAbout, HelpWindowKeepsItsPlacementInSectionHilfe)
{
    HelpAction().trigger();
    // The geometry is read back after it is set, because the platform may adjust what was asked
    // for.
    Frame().HelpWindow()->setGeometry(120, 90, 520, 410);
    const QRect placed = Frame().HelpWindow()->geometry();
    CloseHelp();
    const std::optional<model::WindowPlacement> saved = model::AppSettings().ReadPlacement(model::PlacementWindow::Help);
    ASSERT_TRUE(saved.has_value());
    QFile settings(model::AppSettings().Path());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The placement is written to the settings file under the [Hilfe] section.
    EXPECT_TRUE(settings.readAll().contains("[Hilfe]"));

    HelpAction().trigger();
    EXPECT_EQ(Frame().HelpWindow()->geometry(), placed);
    const QRect browser = Frame().HelpWindow()->Browser().geometry();
    // The browser is inset 10 pixels on each side. For a 520 by 410 window that gives 500 by 390
    // at 10,10.
    EXPECT_EQ(browser, Frame().HelpWindow()->rect().adjusted(10, 10, -10, -10)) << "the page fills the window less 10 pixels";
}

TEST_F(HelpAndAbout, HelpPageLoadsWithItsSectionsTitleAndColours)
{
    CDlgHilfe help;
    const QTextDocument &page = *help.Browser().document();
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Hilfe"));
    EXPECT_EQ(page.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Hilfe - Zelvaron"));
    const QStringList headings = {QStringLiteral("Allgemein"), QStringLiteral("Aufrufparameter"),
                                  QStringLiteral("Kopierdatei"), QStringLiteral("Prüfdatei"),
                                  QStringLiteral("Komprimieren von Dateien"),
                                  QStringLiteral("Sichern ohne Fenster: zelvaron-cli"),
                                  QStringLiteral("Wo die Dateien liegen"),
                                  QStringLiteral("Protokoll- und Listendateien lesen"),
                                  QStringLiteral("Softwareupdate")};
    QStringList found;
    // Only level-2 headings are collected, in page order, and each must be drawn in pure blue.
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        found.append(block.text());
        EXPECT_EQ(block.charFormat().foreground().color(), QColor(0, 0, 255)) << block.text().toStdString();
    }
    EXPECT_EQ(found, headings);
    // The page's root frame carries the background colour.
    EXPECT_EQ(page.rootFrame()->frameFormat().background().color(), QColor(0xEC, 0xE9, 0xD8));
    const QString text = page.toPlainText();
    for (const char *content : {"Dateimanager", ".zelv", "/BATCH", "zelvaron-cli cat", "iconv -f UTF-16LE",
                                "zelvaron.ini", "cancel-shutdown", "128 + Signalnummer"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(content))) << content;
}

TEST_F(HelpAndAbout, AboutBoxShowsEveryField)
{
    ShowAbout([](CAboutDlg &about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Info über Zelvaron"));
        // The version shows the four build numbers joined by commas.
        EXPECT_EQ(about.Version(), QStringLiteral("%1,%2,%3,%4")
                                       .arg(ZELVARON_VERSION_MAJOR).arg(ZELVARON_VERSION_MINOR)
                                       .arg(ZELVARON_VERSION_PATCH).arg(ZELVARON_VERSION_TWEAK));
        // The build text ends in a space and starts with Release or Debug, depending on the build.
        EXPECT_TRUE(about.BuildText() == QStringLiteral("Release Static Unicode ")
                    || about.BuildText() == QStringLiteral("Debug Static Unicode "))
            << about.BuildText().toStdString();
        EXPECT_EQ(about.SettingsPath(), model::AppSettings().Path());
        // A new project has no path. Once a project is opened, the box shows its path.
        EXPECT_EQ(about.ProjectPath(), QString()) << "a new project has no path";
        EXPECT_EQ(about.TempDirectory(), CUtil::GetTempDirectory());
        // The admin text follows whether the current user is an administrator.
        EXPECT_EQ(about.AdminText(), LoadStr(platform::IsUserAdmin() ? TextId::UserIsAdministrator : TextId::UserIsNoAdministrator));
    });
    const QString project = WriteProject(QStringLiteral("about.zelv"), {});
    Frame().Files().OpenDocumentFile(project);
    ShowAbout([&](CAboutDlg &about) { EXPECT_EQ(about.ProjectPath(), project); });
}

TEST_F(HelpAndAbout, DoubleClicksOpenOnlyWhatExists)
{
    // The about box is made directly, with an empty project path and no links, so the double-click
    // handlers can be driven one by one.
    CAboutDlg about(prompts, QString(), AboutLinks{}, &Frame());
    about.show();
    auto *settings = about.findChild<QLineEdit *>(QStringLiteral("AboutSettings"));
    auto *tempDir = about.findChild<QLineEdit *>(QStringLiteral("AboutTemp"));
    auto *project = about.findChild<QLineEdit *>(QStringLiteral("AboutProject"));
    ASSERT_TRUE(settings && tempDir && project);

    // While the settings file is missing, a double-click opens no viewer. Once the file exists, a
    // viewer opens with the file's path as its title.
    QFile::remove(about.SettingsPath());
    QTest::mouseDClick(settings, Qt::LeftButton);
    EXPECT_EQ(FileViewer(), nullptr) << "no settings file, no viewer";

    QDir().mkpath(QFileInfo(about.SettingsPath()).path());
    QFile file(about.SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Hilfe]\n");
    file.close();
    QTest::mouseDClick(settings, Qt::LeftButton);
    QWidget *viewer = FileViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), about.SettingsPath());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An empty project path opens neither a viewer nor a folder.
    QTest::mouseDClick(project, Qt::LeftButton);
    EXPECT_EQ(FileViewer(), nullptr);
    EXPECT_TRUE(prompts.openedFolders.isEmpty()) << "the project path opens nothing";

    // The temporary directory is opened through prompts only while it exists. After it is removed,
    // a second double-click adds nothing.
    ASSERT_TRUE(QDir().mkpath(about.TempDirectory()));
    QTest::mouseDClick(tempDir, Qt::LeftButton);
    EXPECT_EQ(prompts.openedFolders, QStringList{about.TempDirectory()});
    ASSERT_TRUE(QDir(about.TempDirectory()).removeRecursively());
    QTest::mouseDClick(tempDir, Qt::LeftButton);
    EXPECT_EQ(prompts.openedFolders.size(), 1) << "a missing temporary directory opens nothing";
}

TEST_F(HelpAndAbout, LinkButtonsFollowTheBuildSettingsAndHideWhenEmpty)
{
    // Empty links leave out both link buttons.
    CAboutDlg none(prompts, QString(), AboutLinks{}, &Frame());
    EXPECT_EQ(none.findChild<CMyLinkButton *>(QStringLiteral("AboutMail")), nullptr);
    EXPECT_EQ(none.findChild<CMyLinkButton *>(QStringLiteral("AboutWeb")), nullptr);

    const AboutLinks links{QStringLiteral("post@zelvaron.test"), QStringLiteral("https://zelvaron.test/")};
    CAboutDlg both(prompts, QString(), links, &Frame());
    auto *mail = both.findChild<CMyLinkButton *>(QStringLiteral("AboutMail"));
    auto *web = both.findChild<CMyLinkButton *>(QStringLiteral("AboutWeb"));
    ASSERT_TRUE(mail && web);
    EXPECT_EQ(mail->text(), links.Mail);
    // The mail button builds a mailto URL whose path is the address. Its subject and body are
    // query items, read back fully decoded.
    EXPECT_EQ(mail->Url().scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail->Url().path(), links.Mail);
    const QUrlQuery query(mail->Url());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Hier den Betreff eintragen"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Hier die Hinweise oder Wünsche eintragen."));
    EXPECT_TRUE(mail->toolTip().contains(links.Mail));
    EXPECT_EQ(web->text(), links.WebPage);
    EXPECT_EQ(web->Url(), QUrl(links.WebPage));
    EXPECT_EQ(web->toolTip(), QStringLiteral("Zur Software Seite."));

    const AboutLinks built = BuiltAboutLinks();
    // The links compiled into the build may be empty, but a web page that is set must be a valid
    // URL.
    EXPECT_TRUE(built.WebPage.isEmpty() || QUrl(built.WebPage).isValid());
}

TEST_F(HelpAndAbout, UpdateCommandStartsTheUpdateProgramWhoseAnswerClosesTheWindow)
{
    const QString program = temp.filePath(QStringLiteral("zelvaron-update"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The update program is a shell script that only exits 0. Its permissions are owner read,
    // write and execute, so it can be run.
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UpdateLaunchSettings settings = DefaultUpdateLaunchSettings();
    settings.InstalledProgram = program;
    Frame().Updates().SetSettings(settings);
    Frame().show();
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Frame().Action(C::SoftwareUpdate)->isEnabled()) << "no network backend can tell here";

    Frame().Action(C::SoftwareUpdate)->trigger();
    EXPECT_TRUE(prompts.messages.empty());
    const QString folder = Frame().Updates().TempFolder();
    // The launcher's temporary folder lies under the test's tmp directory.
    ASSERT_TRUE(folder.startsWith(temp.filePath(QStringLiteral("tmp"))));
    QLocalServer peer;
    // The test listens where the update program would, on the socket path derived from that
    // folder, and the launcher must connect within 10 seconds.
    ASSERT_TRUE(peer.listen(model::UpdateSocketPath(folder)));
    QSignalSpy connected(&peer, &QLocalServer::newConnection);
    ASSERT_TRUE(connected.wait(10000));
    QLocalSocket *link = peer.nextPendingConnection();
    QSignalSpy closing(&Frame().Updates(), &UpdateLauncher::CloseRequested);
    // The close message makes the launcher emit CloseRequested. The close it posts is delivered by
    // the next event pass.
    link->write(model::FrameUpdateMessage(model::UpdateMessageKind::CloseProgram));
    ASSERT_TRUE(closing.wait(10000));
    QCoreApplication::processEvents(); // the close the answer posted
    EXPECT_FALSE(Frame().isVisible()) << "answer 3 closes the main window";
    // The file at ProgramCopy is removed so it does not stay behind in the temporary directory.
    QFile::remove(Frame().Updates().ProgramCopy());
}

} // namespace
