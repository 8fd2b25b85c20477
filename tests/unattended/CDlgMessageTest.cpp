/*
 * Checks the status dialog on screen. A parametrised test shows it in each mode and compares four
 * pixels near the corners of a grab with the mode's fill colour. A second test scans every dark
 * pixel of a wrapped long text and requires each one to lie in the text rectangle or on the
 * button. A third checks the close button's place, label and default state, and that clicking it
 * accepts and hides the dialog. Each test builds the test application first, because widgets need
 * one.
 */
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/Child.h"
#include "support/gui/GuiTestApp.h"
#include "unattended/CDlgMessage.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row per mode: the colour the dialog must report and also paint over its whole area.
struct ModeRow {
    CDlgMessage::Mode mode;
    QColor fill;
};

class StatusWindow : public ::testing::TestWithParam<ModeRow> {
protected:
    void SetUp() override { GuiTestApp(); }
};

TEST_P(StatusWindow, FillsItsWholeAreaInTheModesColourAndKeepsItsSize)
{
    CDlgMessage dialog(GetParam().mode, QStringLiteral("Sicherung vom 01.02.2026 03:04:05\r\n\r\nKeine Fehler."));
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(700, 500));
    EXPECT_EQ(dialog.FillColour(), GetParam().fill);
    const QImage image = dialog.grab().toImage();
    // The points lie two pixels in from each edge of the 700 by 500 window, so 697 and 497 are 700
    // and 500 minus three.
    for (const QPoint &corner : {QPoint(2, 2), QPoint(697, 2), QPoint(2, 497), QPoint(697, 497)})
        EXPECT_EQ(image.pixelColor(corner), GetParam().fill) << corner.x() << "," << corner.y();
}

INSTANTIATE_TEST_SUITE_P(Modes, StatusWindow,
                         ::testing::Values(ModeRow{CDlgMessage::Mode::Ok, QColor(80, 250, 80)},
                                           ModeRow{CDlgMessage::Mode::Error, QColor(250, 80, 80)}));

TEST(CDlgMessage, TextIsDrawnInsideItsRectangleAndALongTextKeepsTheWindowSize)
{
    GuiTestApp();
    const QString longText = QStringLiteral("Sicherung vom 01.02.2026 03:04:05 mit einem sehr langen Zusatz, "
                                            "der nicht in eine Zeile passt und umbrochen werden muss.\r\n\r\n7 Fehler.");
    CDlgMessage dialog(CDlgMessage::Mode::Error, longText);
    dialog.show();
    EXPECT_EQ(dialog.Text(), longText);
    EXPECT_EQ(dialog.TextRect(), QRect(20, 160, 660, 180));
    const QImage image = dialog.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A lightness under 60 counts as ink. The button is the only other place allowed to
            // have dark pixels, so any dark pixel outside both rectangles stops the test and
            // reports its coordinates.
            if (image.pixelColor(x, y).lightness() < 60) {
                ++dark;
                const bool inText = dialog.TextRect().contains(x, y);
                const bool onButton = dialog.findChild<QPushButton *>()->geometry().contains(x, y);
                ASSERT_TRUE(inText || onButton) << x << "," << y;
            }
        }
    }
    // Without this count, a dialog that drew no text at all would pass the loop above.
    EXPECT_GT(dark, 0) << "the text was drawn";
    EXPECT_EQ(dialog.size(), QSize(700, 500));
}

TEST(CDlgMessage, CloseButtonSitsCentredAboveTheBottomAndEndsTheWindow)
{
    GuiTestApp();
    CDlgMessage dialog(CDlgMessage::Mode::Ok, QStringLiteral("x"));
    dialog.show();
    const auto *button = &test::Child<QPushButton>(dialog, "CloseButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), LoadStr(TextId::StatusCloseButton));
    EXPECT_EQ(dialog.windowTitle(), LoadStr(TextId::StatusCaption));
    EXPECT_EQ(button->x(), (700 - button->width()) / 2);
    // The button's bottom edge lies one button height above 488: y plus height equals 488 minus
    // height.
    EXPECT_EQ(button->y(), 488 - 2 * button->height());
    EXPECT_TRUE(button->isDefault());
    QTest::mouseClick(const_cast<QPushButton *>(button), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
