#include "model/UpdateRecords.h"
#include "support/gui/GuiTestApp.h"
#include "support/gui/ScriptedPrompts.h"
#include "update/UpdateLauncher.h"
#include "updater/UpdateChannel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

constexpr int kHandOverMs = 10000; // an upper bound for a hand-over that happens at once

// The program's launcher and the update program's channel, both real, speak over the socket.
TEST(UpdateExchange, LauncherAndUpdateProgramCarryTheRecordAndBothAnswers)
{
    GuiTestApp();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString program = temp.filePath(QStringLiteral("zelvaron-update"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UpdateLaunchSettings settings;
    settings.InstalledProgram = program;
    settings.SystemTemp = temp.path() + u'/';
    settings.FindIntervalMs = 5;
    settings.Cleanup = {100, 5};
    ScriptedPrompts prompts;
    UpdateLauncher launcher(prompts, nullptr, settings);
    const model::UpdateStartFields fields = launcher.ProgramFields(QString());
    ASSERT_TRUE(launcher.Launch(fields));

    // The update program's part, in place of the script the launcher started.
    UpdateChannel channel;
    ASSERT_TRUE(channel.Listen(launcher.TempFolder()));
    QSignalSpy started(&channel, &UpdateChannel::StartReceived);
    ASSERT_TRUE(started.wait(kHandOverMs));
    const auto received = started.first().at(0).value<model::UpdateStartFields>();
    EXPECT_EQ(received.TempFolder, launcher.TempFolder());
    EXPECT_EQ(received.Title, QStringLiteral("Software - Update"));
    EXPECT_EQ(received.ProgramPath, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(received.RestartCommand.startsWith(u'"' + QCoreApplication::applicationFilePath() + QStringLiteral("\" ")));

    QSignalSpy closing(&launcher, &UpdateLauncher::CloseRequested);
    channel.AskToClose();
    ASSERT_TRUE(closing.wait(kHandOverMs));

    QSignalSpy cleaned(&launcher, &UpdateLauncher::ProgramCleanedUp);
    const QString copy = launcher.ProgramCopy();
    const QString folder = launcher.TempFolder();
    channel.ReportEnd(copy);
    ASSERT_TRUE(cleaned.wait(kHandOverMs));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the socket went with the channel, so the folder is empty";
    EXPECT_TRUE(prompts.messages.empty());
}

// The installed update program itself, started by the launcher as the menu command starts it:
// ended by a stop signal (a logout) as by its window's close, it reports its end, and its copy
// and folder go.
TEST(UpdateExchange, RealUpdateProgramEndedBySignalHasItsCopyRemoved)
{
    GuiTestApp();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::optional<QByteArray> savedConfig
        = qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? std::optional(qgetenv("XDG_CONFIG_HOME")) : std::nullopt;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.filePath(QStringLiteral("config"))));
    UpdateLaunchSettings settings;
    settings.InstalledProgram = QStringLiteral(ZELVARON_UPDATE_PATH);
    settings.SystemTemp = temp.path() + u'/';
    settings.Cleanup = {100, 5};
    ScriptedPrompts prompts;
    UpdateLauncher launcher(prompts, nullptr, settings);
    QSignalSpy handedOver(&launcher, &UpdateLauncher::RecordHandedOver);
    const bool launched = launcher.Launch(launcher.ProgramFields(QString()));
    if (savedConfig)
        qputenv("XDG_CONFIG_HOME", *savedConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(launched);
    // The hand-over point: the update program listens, so its signal watch is in place.
    ASSERT_TRUE(handedOver.wait(kHandOverMs));
    const QString copy = launcher.ProgramCopy();
    const QString folder = launcher.TempFolder();
    ASSERT_TRUE(QFileInfo::exists(copy));

    QSignalSpy cleaned(&launcher, &UpdateLauncher::ProgramCleanedUp);
    ASSERT_GT(launcher.ProgramProcessId(), 0);
    ASSERT_EQ(::kill(pid_t(launcher.ProgramProcessId()), SIGTERM), 0);
    ASSERT_TRUE(cleaned.wait(kHandOverMs));
    EXPECT_EQ(cleaned.first().at(0).toString(), copy);
    EXPECT_TRUE(cleaned.first().at(1).toBool());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
