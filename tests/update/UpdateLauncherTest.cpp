/*
 * Tests the launcher that copies the update program into a private folder under the system
 * temporary path, starts it, and hands it a start record over a local socket. The fixture writes a
 * fake program as a shell script and builds launchers that retry every 5 ms. It also plays the
 * update program's side by listening on the socket path derived from the launcher's folder, where
 * the launcher connects after Launch. Other tests cover the answers sent back to the launcher,
 * programs that cannot start, and the cleanup helper that removes the copy and its folder but
 * never the system temporary path.
 */
#include "update/UpdateLauncher.h"

#include "model/UpdateRecords.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"
#include "support/gui/ScriptedPrompts.h"
#include "update/UpdateCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kHandOverMs = 10000; // an upper bound for a hand-over that happens at once

class UpdateLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiTestApp();
        ASSERT_TRUE(temp.isValid());
        // Kept with a trailing slash, because the launcher receives it in this form and the tests
        // check the launcher's folder against it with startsWith.
        systemTemp = temp.filePath(QStringLiteral("sys")) + u'/';
        ASSERT_TRUE(QDir().mkpath(systemTemp));
    }

    QString WriteProgram(const QByteArray &content)
    {
        const QString path = temp.filePath(QStringLiteral("zelvaron-update"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // Only the owner may read, write and run the script. The launcher's copy must come out
        // executable too, as the first test checks.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    std::unique_ptr<UpdateLauncher> MakeLauncher(const QString &program, int attempts = 100)
    {
        UpdateLaunchSettings settings;
        settings.InstalledProgram = program;
        settings.SystemTemp = systemTemp;
        // With tries 5 ms apart, the default of 100 gives the fake update program about 500 ms to
        // start listening. The no-listener test passes 3 so that it gives up quickly.
        settings.FindAttempts = attempts;
        settings.FindIntervalMs = 5;
        settings.Cleanup = {100, 5};
        return std::make_unique<UpdateLauncher>(prompts, nullptr, settings);
    }

    // Plays the update program: listens where the launcher looks and takes its connection.
    QLocalSocket *AcceptLauncher(UpdateLauncher &launcher)
    {
        server = std::make_unique<QLocalServer>();
        // Listening only after Launch has returned still catches the connection, because the
        // launcher keeps trying for its set number of attempts.
        EXPECT_TRUE(server->listen(model::UpdateSocketPath(launcher.TempFolder()))) << server->errorString().toStdString();
        QSignalSpy connected(server.get(), &QLocalServer::newConnection);
        // Returns null when no connection came within the bound, and every caller asserts on that.
        if (!connected.wait(kHandOverMs))
            return nullptr;
        return server->nextPendingConnection();
    }

    QByteArray ReadAll(QLocalSocket &peer, int size)
    {
        QByteArray bytes;
        // Reads until size bytes have come or a wait for more times out. Bytes already buffered
        // are taken first, because waitForReadyRead waits only for new data and would block on
        // bytes that are already there.
        while (bytes.size() < size && (peer.bytesAvailable() > 0 || peer.waitForReadyRead(kHandOverMs)))
            bytes += peer.readAll();
        return bytes;
    }

    static model::UpdateStartFields Fields()
    {
        return {QStringLiteral("Software - Update"), QStringLiteral("\"/usr/bin/zelvaron\" /BATCH"),
                QStringLiteral("1,0,0,0"), QStringLiteral("zelvaron"), QStringLiteral("zelvaron"),
                QString(), QStringLiteral("/usr/bin/zelvaron")};
    }

    QTemporaryDir temp;
    QString systemTemp;
    ScriptedPrompts prompts;
    // A fixture member, so the listening socket outlives AcceptLauncher and a test can close it
    // when it chooses.
    std::unique_ptr<QLocalServer> server;
};

TEST_F(UpdateLauncherTest, StartRecordReachesTheUpdateProgramByteForByte)
{
    auto launcher = MakeLauncher(WriteProgram("#!/bin/sh\nexit 0\n"));
    QSignalSpy handedOver(launcher.get(), &UpdateLauncher::RecordHandedOver);
    ASSERT_TRUE(launcher->Launch(Fields()));
    EXPECT_TRUE(prompts.messages.empty());
    const QString folder = launcher->TempFolder();
    EXPECT_TRUE(folder.startsWith(systemTemp));
    EXPECT_TRUE(folder.endsWith(u'/'));
    // The group and other read and write bits must all be clear.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "only the user may enter the folder";
    EXPECT_EQ(launcher->ProgramCopy(), folder + QStringLiteral("zelvaron-update"));
    EXPECT_TRUE(QFileInfo(launcher->ProgramCopy()).isExecutable());

    QLocalSocket *peer = AcceptLauncher(*launcher);
    ASSERT_NE(peer, nullptr);
    // The eight-byte frame header followed by a 2364-byte start record.
    const QByteArray received = ReadAll(*peer, 8 + 2364);
    model::UpdateStartFields expected = Fields();
    // Launch fills in the folder it created, so the expected record gets the same value before it
    // is framed and compared byte for byte.
    expected.TempFolder = folder;
    EXPECT_EQ(received, model::FrameUpdateMessage(model::UpdateMessageKind::Start, model::BuildUpdateStartRecord(expected)));
    EXPECT_EQ(received.mid(0, 8), QByteArray::fromHex("010000003c090000")) << "dwData 1, 2364 bytes";
    EXPECT_EQ(handedOver.count(), 1);
}

TEST_F(UpdateLauncherTest, AnswersDeleteOnlyTheCopyAndCloseTheProgram)
{
    const QString foreign = temp.filePath(QStringLiteral("keep.txt"));
    QFile keep(foreign);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    auto launcher = MakeLauncher(WriteProgram("#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE(launcher->Launch(Fields()));
    const QString copy = launcher->ProgramCopy();
    const QString folder = launcher->TempFolder();
    QLocalSocket *peer = AcceptLauncher(*launcher);
    ASSERT_NE(peer, nullptr);
    ReadAll(*peer, 8 + 2364);

    QSignalSpy closing(launcher.get(), &UpdateLauncher::CloseRequested);
    // A delete request for a file the launcher did not create must leave that file alone. The test
    // waits only for the close request that follows, so it relies on the messages being handled in
    // the order they were sent.
    peer->write(model::FrameUpdateMessage(model::UpdateMessageKind::DeleteProgram, model::PathMessageData(foreign)));
    peer->write(model::FrameUpdateMessage(model::UpdateMessageKind::CloseProgram));
    ASSERT_TRUE(closing.wait(kHandOverMs));
    EXPECT_TRUE(QFileInfo::exists(foreign)) << "a path the launcher did not make stays";

    // The update program stops listening before it reports its end, as zelvaron-update does.
    server->close();
    // The update program reports its end as a delete request for the launcher's own copy.
    // ProgramCleanedUp carries that path and a success flag.
    QSignalSpy cleaned(launcher.get(), &UpdateLauncher::ProgramCleanedUp);
    peer->write(model::FrameUpdateMessage(model::UpdateMessageKind::DeleteProgram, model::PathMessageData(copy)));
    ASSERT_TRUE(cleaned.wait(kHandOverMs));
    EXPECT_EQ(cleaned.first().at(0).toString(), copy);
    EXPECT_TRUE(cleaned.first().at(1).toBool());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo(systemTemp).isDir());
    // The later delete request did not raise a second close request.
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(UpdateLauncherTest, ProgramThatCannotStartIsReportedAndRemoved)
{
    // A file without an interpreter line cannot be run, so Launch returns false, shows exactly one
    // message, and removes the copy and folder it had already made.
    auto launcher = MakeLauncher(WriteProgram("this is no program\n"));
    EXPECT_FALSE(launcher->Launch(Fields()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Software - Update nicht möglich"));
    EXPECT_TRUE(QDir(systemTemp).isEmpty()) << "copy and folder are removed";
}

TEST_F(UpdateLauncherTest, MissingUpdateProgramIsReportedAndLeavesNothing)
{
    auto launcher = MakeLauncher(temp.filePath(QStringLiteral("not-installed")));
    EXPECT_FALSE(launcher->Launch(Fields()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The message names the missing path as configured.
    EXPECT_EQ(prompts.messages[0].text, FormatStr(TextId::UpdateProgramMissing, {temp.filePath(QStringLiteral("not-installed"))}));
    EXPECT_TRUE(QDir(systemTemp).isEmpty());
}

TEST_F(UpdateLauncherTest, WithoutAnUpdateProgramListeningTheRecordGoesNowhere)
{
    // Only three find attempts, so the launcher gives up on the missing listener soon.
    auto launcher = MakeLauncher(WriteProgram("#!/bin/sh\nexit 0\n"), 3);
    QSignalSpy notFound(launcher.get(), &UpdateLauncher::UpdateProgramNotFound);
    QSignalSpy handedOver(launcher.get(), &UpdateLauncher::RecordHandedOver);
    ASSERT_TRUE(launcher->Launch(Fields()));
    // Launch still succeeds: the failure to find a listener comes later as a signal, and no
    // message is shown to the user.
    ASSERT_TRUE(notFound.wait(kHandOverMs));
    EXPECT_EQ(handedOver.count(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(UpdateLauncherPaths, InstalledUpdateProgramLiesInTheLibexecFolderBesideTheProgramsFolder)
{
    GuiTestApp();
    const QString program = InstalledUpdateProgram();
    EXPECT_TRUE(QFileInfo(program).isAbsolute()) << program.toStdString();
    EXPECT_TRUE(program.endsWith(QStringLiteral("/libexec/zelvaron/zelvaron-update"))) << program.toStdString();
    // The returned path is resolved, with no parent-folder segment left in it.
    EXPECT_FALSE(program.contains(QStringLiteral("/../")));
}

TEST(UpdateCleanup, DeletesTheFileAndItsFolderButNeverTheSystemTemporaryPath)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString systemTemp = temp.path() + u'/';
    // Creates any missing parent folders, then an empty file; returns whether the file could be
    // opened.
    const auto touch = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    struct Case {
        const char *file;
        const char *other; // a second file in the same folder, or none
        bool folderStays;
    };
    // The copy alone in its folder, so the folder goes; the copy beside another file, so the
    // folder stays; the copy directly in the system temporary path, which is never removed.
    const Case cases[] = {{"1/zelvaron-update", nullptr, false},
                          {"2/zelvaron-update", "2/left.txt", true},
                          {"zelvaron-update", nullptr, true}};
    for (const Case &c : cases) {
        const QString path = temp.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(touch(path));
        if (c.other) {
            ASSERT_TRUE(touch(temp.filePath(QString::fromUtf8(c.other))));
        }
        // A value in the returned optional marks success.
        ASSERT_TRUE(DeleteUpdateProgram(path, systemTemp, {3, 1}).has_value()) << c.file;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.file;
        EXPECT_EQ(QFileInfo(QFileInfo(path).path()).isDir(), c.folderStays) << c.file;
    }
    // Asking again for a file that is already gone still gives a value.
    EXPECT_TRUE(DeleteUpdateProgram(temp.filePath(QStringLiteral("gone")), systemTemp, {3, 1}).has_value())
        << "a file already gone is no failure";
}

} // namespace
