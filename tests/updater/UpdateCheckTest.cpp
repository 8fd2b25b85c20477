/*
 * Tests the update check against manifests served by the loopback HTTP server. A manifest names a
 * version, a package URL, that package's SHA-256 and notes. The check compares the version with
 * the running one, downloads and verifies the package, and runs an installer command on the
 * package path. Every step ends in one of several signals, so the fixture's Await starts a step
 * and runs an event loop until the first of those signals or a time bound, recording which signal
 * came and with what arguments. Download is only called after a Check has reported a new version.
 */
#include "LoopbackHttpServer.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateManifest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kHandOverMs = 10000; // an upper bound for answers that come at once

// A 16-byte line repeated 1000 times, 16000 bytes in all.
const QByteArray kPackage = QByteArray("the new package\n").repeated(1000);

QByteArray manifest(const QString &version, const QUrl &url, const QByteArray &sha256)
{
    // The hash goes in as hex. The notes text is fixed, and the tests expect it back as
    // NewVersion's second argument.
    return QStringLiteral(R"({"version": "%1", "url": "%2", "sha256": "%3", "notes": "Neu: alles besser."})")
        .arg(version, url.toString(), QString::fromLatin1(sha256.toHex()))
        .toUtf8();
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        downloads = temp.filePath(QStringLiteral("downloads"));
        QDir().mkpath(downloads);
        // The package is served in every test, and each manifest refers to it by its loopback URL.
        http.Serve(QStringLiteral("/zelvaron_1.2.0_amd64.deb"), {200, kPackage});
    }

    UpdaterSettings Settings(const QUrl &source) const
    {
        UpdaterSettings settings;
        settings.Source = source;
        settings.DownloadFolder = downloads;
        settings.Installer = QStringLiteral("/bin/false");
        return settings;
    }

    // By default the checksum is the real one of kPackage, so only the mismatch test passes a
    // different one.
    void ServeManifest(const QString &version, const QByteArray &sha256 = QCryptographicHash::hash(kPackage, QCryptographicHash::Sha256))
    {
        http.Serve(QStringLiteral("/manifest.json"),
                   {200, manifest(version, http.Url(QStringLiteral("/zelvaron_1.2.0_amd64.deb")), sha256)});
    }

    // Runs the event loop until the check has reported the end of its step.
    struct Outcome {
        QString Signal;
        QList<QVariant> Arguments;
    };
    // The connections use a local context object, so they are dropped when Await returns. A later
    // Await on the same check then cannot write into this call's dead locals.
    Outcome Await(UpdateCheck &check, const std::function<void()> &step)
    {
        Outcome outcome;
        QEventLoop loop;
        const auto done = [&](const char *name, QList<QVariant> arguments) {
            outcome = {QString::fromLatin1(name), std::move(arguments)};
            loop.quit();
        };
        QObject context;
        QObject::connect(&check, &UpdateCheck::NoSource, &context, [&] { done("NoSource", {}); });
        QObject::connect(&check, &UpdateCheck::UpToDate, &context, [&](const QString &v) { done("UpToDate", {v}); });
        QObject::connect(&check, &UpdateCheck::NewVersion, &context,
                [&](const QString &v, const QString &n) { done("NewVersion", {v, n}); });
        QObject::connect(&check, &UpdateCheck::Downloaded, &context, [&](const QString &p) { done("Downloaded", {p}); });
        QObject::connect(&check, &UpdateCheck::InstallerStarted, &context, [&](const QString &p) { done("InstallerStarted", {p}); });
        QObject::connect(&check, &UpdateCheck::Failed, &context, [&](const QString &t) { done("Failed", {t}); });
        // When the bound expires the loop quits with Signal still empty, and the caller's
        // comparison fails.
        QTimer::singleShot(kHandOverMs, &loop, &QEventLoop::quit);
        step();
        // A quit called before exec does not end that later exec. Without this check, a step that
        // signals at once, such as a refused source, would wait out the whole bound.
        if (outcome.Signal.isEmpty())
            loop.exec();
        return outcome;
    }

    // The server's socket needs the application, so the application comes first.
    QApplication &app = GuiTestApp();
    QTemporaryDir temp;
    QString downloads;
    LoopbackHttpServer http;
};

TEST_F(UpdateCheckTest, VersionOfTheManifestDecidesWhetherThereIsAnUpdate)
{
    struct Case {
        const char *manifestVersion;
        const char *signal;
    };
    const Case cases[] = {{"1.2.0", "NewVersion"}, {"1.0.0.1", "NewVersion"}, {"1.0.0", "UpToDate"},
                          {"1,0,0,0", "UpToDate"}, {"0.9", "UpToDate"}};
    for (const Case &c : cases) {
        ServeManifest(QString::fromLatin1(c.manifestVersion));
        UpdateCheck check(Settings(http.Url(QStringLiteral("/manifest.json"))));
        // Each case gets a new check object, while the manifest served at the same path is
        // replaced.
        const Outcome outcome = Await(check, [&] { check.Check(QStringLiteral("1,0,0,0")); });
        EXPECT_EQ(outcome.Signal, QString::fromLatin1(c.signal)) << c.manifestVersion;
        if (outcome.Signal == QStringLiteral("NewVersion")) {
            EXPECT_EQ(outcome.Arguments[0].toString(), QString::fromLatin1(c.manifestVersion));
            EXPECT_EQ(outcome.Arguments[1].toString(), QStringLiteral("Neu: alles besser."));
        }
    }
}

TEST_F(UpdateCheckTest, MissingRefusedAndUnreachableSourcesAreExplained)
{
    // The malformed-manifest text up to its first placeholder, so every manifest error matches
    // whatever detail follows it.
    const QString prefix = LoadStr(TextId::UpdaterMalformed).section(u'%', 0, 0);
    http.Serve(QStringLiteral("/broken.json"), {200, QByteArray("{\"version\": ")});
    // No package URL at all; the next manifest has a URL but a checksum of one byte instead of 32.
    http.Serve(QStringLiteral("/nourl.json"), {200, QByteArray(R"({"version": "2.0", "sha256": "00"})")});
    http.Serve(QStringLiteral("/badsha.json"),
               {200, QByteArray(R"({"version": "2.0", "url": "https://zelvaron.test/p.deb", "sha256": "00"})")});
    // The checksum has the right length, but the package URL is plain http to a host off the
    // loopback, so it is refused like a source.
    http.Serve(QStringLiteral("/plainpackage.json"),
               {200, manifest(QStringLiteral("2.0"), QUrl(QStringLiteral("http://zelvaron.test/p.deb")), QByteArray(32, 'x'))});
    http.Serve(QStringLiteral("/error.json"), {500, QByteArray("kaputt")});
    struct Case {
        QUrl source;
        const char *signal;
        QString textStart;
    };
    // An empty source gives NoSource with no text. The refused sources fail with the
    // refused-source text. The HTTP 404 for the unserved path and the 500 both give texts that
    // begin with the quoted URL.
    const Case cases[] = {
        {QUrl(), "NoSource", QString()},
        {QUrl(QStringLiteral("http://zelvaron.test/manifest.json")), "Failed",
         FormatStr(TextId::UpdaterRefusedSource, {QStringLiteral("http://zelvaron.test/manifest.json")})},
        {QUrl(QStringLiteral("ftp://127.0.0.1/manifest.json")), "Failed",
         FormatStr(TextId::UpdaterRefusedSource, {QStringLiteral("ftp://127.0.0.1/manifest.json")})},
        {http.Url(QStringLiteral("/broken.json")), "Failed", prefix},
        {http.Url(QStringLiteral("/nourl.json")), "Failed", prefix},
        {http.Url(QStringLiteral("/badsha.json")), "Failed", prefix},
        {http.Url(QStringLiteral("/plainpackage.json")), "Failed",
         FormatStr(TextId::UpdaterRefusedSource, {QStringLiteral("http://zelvaron.test/p.deb")})},
        {http.Url(QStringLiteral("/missing.json")), "Failed", QStringLiteral("\"") + http.Url(QStringLiteral("/missing.json")).toString()},
        {http.Url(QStringLiteral("/error.json")), "Failed", QStringLiteral("\"") + http.Url(QStringLiteral("/error.json")).toString()},
    };
    for (const Case &c : cases) {
        UpdateCheck check(Settings(c.source));
        const Outcome outcome = Await(check, [&] { check.Check(QStringLiteral("1,0,0,0")); });
        EXPECT_EQ(outcome.Signal, QString::fromLatin1(c.signal)) << c.source.toString().toStdString();
        // An empty textStart means only the signal is checked.
        if (!c.textStart.isEmpty()) {
            ASSERT_FALSE(outcome.Arguments.isEmpty());
            EXPECT_TRUE(outcome.Arguments[0].toString().startsWith(c.textStart))
                << outcome.Arguments[0].toString().toStdString() << " / " << c.textStart.toStdString();
        }
    }
}

TEST_F(UpdateCheckTest, PackageWithTheWrongChecksumIsNeverKept)
{
    // The manifest announces the hash of different bytes, so the downloaded kPackage fails
    // verification.
    ServeManifest(QStringLiteral("1.2.0"), QCryptographicHash::hash("another package", QCryptographicHash::Sha256));
    UpdateCheck check(Settings(http.Url(QStringLiteral("/manifest.json"))));
    ASSERT_EQ(Await(check, [&] { check.Check(QStringLiteral("1,0,0,0")); }).Signal, QStringLiteral("NewVersion"));
    // Download uses the package URL and checksum remembered from the Check before it.
    const Outcome outcome = Await(check, [&] { check.Download(); });
    EXPECT_EQ(outcome.Signal, QStringLiteral("Failed"));
    EXPECT_EQ(outcome.Arguments.value(0).toString(), LoadStr(TextId::UpdaterChecksum));
    EXPECT_TRUE(QDir(downloads).isEmpty()) << "neither the package nor a part of it stays";
}

TEST_F(UpdateCheckTest, CheckedPackageGoesToTheInstallerCommand)
{
    ServeManifest(QStringLiteral("1.2.0"));
    const QString handedOver = temp.filePath(QStringLiteral("installer-argument"));
    const QString installer = temp.filePath(QStringLiteral("installer.sh"));
    QFile script(installer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its first argument, with no newline, into a file beside itself, so the
    // test can read back what the installer was given.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/installer-argument\"\n");
    script.close();
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UpdaterSettings settings = Settings(http.Url(QStringLiteral("/manifest.json")));
    settings.Installer = installer;
    UpdateCheck check(settings);

    ASSERT_EQ(Await(check, [&] { check.Check(QStringLiteral("1,0,0,0")); }).Signal, QStringLiteral("NewVersion"));
    const Outcome downloaded = Await(check, [&] { check.Download(); });
    ASSERT_EQ(downloaded.Signal, QStringLiteral("Downloaded")) << downloaded.Arguments.value(0).toString().toStdString();
    const QString package = downloaded.Arguments[0].toString();
    // Saved under the last segment of the package URL, in the download folder.
    EXPECT_EQ(package, QDir(downloads).filePath(QStringLiteral("zelvaron_1.2.0_amd64.deb")));
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kPackage);

    const Outcome installed = Await(check, [&] { check.Install(package); });
    EXPECT_EQ(installed.Signal, QStringLiteral("InstallerStarted"));
    QFile argument(handedOver);
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), package);
}

TEST_F(UpdateCheckTest, InstallerThatFailsOrIsMissingIsReported)
{
    // /bin/false runs but exits non-zero, and the other path does not exist. Both count as
    // failures whose text names the command, and Install needs no Check before it.
    for (const char *command : {"/bin/false", "/nonexistent/installer"}) {
        UpdaterSettings settings = Settings(QUrl());
        settings.Installer = QString::fromLatin1(command);
        UpdateCheck check(settings);
        const Outcome outcome = Await(check, [&] { check.Install(QStringLiteral("/tmp/p.deb")); });
        EXPECT_EQ(outcome.Signal, QStringLiteral("Failed")) << command;
        EXPECT_TRUE(outcome.Arguments.value(0).toString().contains(QString::fromLatin1(command))) << command;
    }
}

TEST(UpdateManifestTest, VersionsCompareByTheirNumbers)
{
    // Compared as numbers, 1.9 is older than 1.10, although it sorts after it as text.
    EXPECT_LT(CompareVersions(QStringLiteral("1.9"), QStringLiteral("1.10")), 0);
    EXPECT_EQ(CompareVersions(QStringLiteral("1.0"), QStringLiteral("1,0,0,0")), 0);
    EXPECT_GT(CompareVersions(QStringLiteral("2"), QStringLiteral("1,9,9,9")), 0);
}

TEST(UpdateManifestTest, OnlyHttpsOrLoopbackHttpIsAccepted)
{
    EXPECT_TRUE(IsAcceptedSource(QUrl(QStringLiteral("https://zelvaron.test/m.json"))));
    EXPECT_TRUE(IsAcceptedSource(QUrl(QStringLiteral("http://127.0.0.1:8080/m.json"))));
    EXPECT_TRUE(IsAcceptedSource(QUrl(QStringLiteral("http://[::1]/m.json"))));
    EXPECT_TRUE(IsAcceptedSource(QUrl(QStringLiteral("http://localhost/m.json"))));
    EXPECT_FALSE(IsAcceptedSource(QUrl(QStringLiteral("http://zelvaron.test/m.json"))));
    EXPECT_FALSE(IsAcceptedSource(QUrl(QStringLiteral("http://127.0.0.1.zelvaron.test/m.json"))));
    EXPECT_FALSE(IsAcceptedSource(QUrl(QStringLiteral("file:///tmp/m.json"))));
}

} // namespace
