/*
 * Tests the countdown window shown before an unattended start: it opens at 10 seconds, each
 * OnTimer call counts down by one, the tenth accepts it, and Cancel, Escape or the close box
 * reject it; the heading and countdown colours are checked too. The tests call OnTimer directly,
 * so no real time passes.
 */
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/Child.h"
#include "support/gui/GuiTestApp.h"
#include "unattended/CDlgBatchFenster.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString countdownText(const CDlgBatchFenster &dialog)
{
    return test::Child<QLabel>(dialog, "Countdown").text();
}

QString expected(int seconds)
{
    return QStringLiteral("Der Batchmodus oder Option Autostart\nwird in %1 Sekunden gestartet.").arg(seconds);
}

class Countdown : public ::testing::Test {
protected:
    // The comma expression creates the shared application before the dialog member, which is
    // declared after app and so built after it; a widget needs an application to exist first.
    Countdown()
        : app((GuiTestApp(), 0))
    {
    }

    int app;
    CDlgBatchFenster dialog;
    // The spy is declared after the dialog, so it connects to a fully built dialog and records
    // each finished signal with its result code.
    QSignalSpy finished{&dialog, &QDialog::finished};
};

TEST_F(Countdown, ShowsTenAtOnceThenOneLessEachTickAndAcceptsOnTheTenthTick)
{
    EXPECT_EQ(dialog.windowTitle(), LoadStr(TextId::CountdownCaption));
    EXPECT_EQ(countdownText(dialog), expected(10));
    for (int tick = 1; tick <= 9; ++tick) {
        dialog.OnTimer();
        EXPECT_EQ(countdownText(dialog), expected(10 - tick)) << tick;
        EXPECT_EQ(finished.count(), 0) << tick;
    }
    dialog.OnTimer();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().at(0).toInt(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(Countdown, CancelInTheLastSecondStartsNothing)
{
    dialog.show();
    for (int tick = 1; tick <= 9; ++tick)
        dialog.OnTimer();
    ASSERT_EQ(countdownText(dialog), expected(1));
    QTest::mouseClick(&test::Child<QPushButton>(dialog, "Cancel"), Qt::LeftButton);
    // The tick after Cancel must not accept the already rejected dialog, so finished stays at one
    // emission, with Rejected.
    dialog.OnTimer();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().at(0).toInt(), int(QDialog::Rejected));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST_F(Countdown, EscapeAndTheCloseBoxCancel)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    CDlgBatchFenster second;
    second.show();
    second.close();
    EXPECT_EQ(second.result(), int(QDialog::Rejected));
}

TEST_F(Countdown, HeadingIsBlueAndTheCountdownRed)
{
    const auto *heading = &test::Child<QLabel>(dialog, "Heading");
    const auto *countdown = &test::Child<QLabel>(dialog, "Countdown");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Achtung"));
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(0, 0, 200));
    EXPECT_EQ(countdown->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().pixelSize(), 16);
}

} // namespace
