/*
 * Tests the update window wired to a real check and channel. The window turns the check's signals
 * into status text, enables its install button only after a newer version was found, and shows the
 * manifest's notes. The second test serves a manifest and its package over loopback HTTP, then
 * clicks install and waits for the installer command to start on the package in the download
 * folder.
 */
#include "LoopbackHttpServer.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"
#include "updater/UpdateChannel.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateWindow.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

constexpr int kHandOverMs = 10000; // an upper bound for answers that come at once

class UpdateWindowTest : public ::testing::Test {
protected:
    // Declared first, so the application exists before the server's socket and the window's
    // widgets are built.
    QApplication &app = GuiTestApp();
    QTemporaryDir temp;
    LoopbackHttpServer http;
    UpdateChannel channel;
};

TEST_F(UpdateWindowTest, WithoutASourceThePackageManagerIsNamed)
{
    // Source stays empty, so the check reports that there is no source. The window shows this
    // straight after Check returns, with no event loop.
    UpdaterSettings settings;
    settings.DownloadFolder = temp.path();
    UpdateCheck check(settings);
    UpdateWindow window(check, channel, QStringLiteral("1,0,0,0"));
    EXPECT_EQ(window.Status(), LoadStr(TextId::UpdaterChecking));
    check.Check(QStringLiteral("1,0,0,0"));
    EXPECT_EQ(window.Status(), LoadStr(TextId::UpdaterNoSource));
    EXPECT_FALSE(window.InstallButton().isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Software - Update"));
}

TEST_F(UpdateWindowTest, NewerVersionShowsItsNotesAndInstallsTheCheckedPackage)
{
    const QByteArray package("paket");
    // The manifest carries the hash in hex.
    const QByteArray sha = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
    http.Serve(QStringLiteral("/p.deb"), {200, package});
    http.Serve(QStringLiteral("/m.json"),
               {200, QStringLiteral(R"({"version": "2.0", "url": "%1", "sha256": "%2", "notes": "Neu"})")
                         .arg(http.Url(QStringLiteral("/p.deb")).toString(), QString::fromLatin1(sha))
                         .toUtf8()});
    UpdaterSettings settings;
    settings.Source = http.Url(QStringLiteral("/m.json"));
    settings.DownloadFolder = temp.path();
    settings.Installer = QStringLiteral("/bin/true");
    UpdateCheck check(settings);
    UpdateWindow window(check, channel, QStringLiteral("1,0,0,0"));

    QSignalSpy newVersion(&check, &UpdateCheck::NewVersion);
    check.Check(QStringLiteral("1,0,0,0"));
    // Waiting on the check's own signal ensures the window, connected earlier, has already updated
    // its status and notes.
    ASSERT_TRUE(newVersion.wait(kHandOverMs));
    EXPECT_EQ(window.Status(), FormatStr(TextId::UpdaterNewVersion, {QStringLiteral("2.0")}));
    EXPECT_EQ(window.findChild<QTextBrowser *>(QStringLiteral("UpdateNotes"))->toPlainText(), QStringLiteral("Neu"));
    ASSERT_TRUE(window.InstallButton().isEnabled());

    QSignalSpy installed(&check, &UpdateCheck::InstallerStarted);
    // The click starts the download into the download folder, as the path in the final status
    // shows, and then the installer. /bin/true exits successfully, so InstallerStarted fires.
    window.InstallButton().click();
    ASSERT_TRUE(installed.wait(kHandOverMs));
    EXPECT_EQ(window.Status(), FormatStr(TextId::UpdaterInstallerStarted, {temp.filePath(QStringLiteral("p.deb"))}));
}

} // namespace
