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

} // namespace
