/*
 * Tests the small window that lets a shutdown be cancelled: its caption and button text, that
 * neither Escape nor a close request ends it, the red field with white text its button paints, the
 * pressed look, and that a click calls the abort callback once and deletes the window. Each test
 * gets a fresh window whose callback counts the aborts.
 */
#include "resources/Strings.h"
#include "support/gui/GuiTestApp.h"
#include "unattended/CDlgAbbrechenShutDown.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AbortWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiTestApp();
        window = new CDlgAbbrechenShutDown([this] { ++aborts; });
        window->show();
    }
    void TearDown() override
    {
        // The QPointer is null once the window has deleted itself, so Dismiss is only called on a
        // live window; sending the deferred deletes then frees it before the next test.
        if (window)
            window->Dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<CDlgAbbrechenShutDown> window;
    int aborts = 0;
};

TEST_F(AbortWindow, CaptionAndButtonTextHaveNoCloseBox)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Das Herunterfahren des Rechners abbrechen"));
    EXPECT_EQ(window->Button().Text(), QStringLiteral("Das Herunterfahren des Rechners abbrechen\r\nHier Klicken !"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->Button().font().bold());
    EXPECT_EQ(window->Button().font().pixelSize(), 18);
}

TEST_F(AbortWindow, NeitherEscapeNorACloseRequestEndsIt)
{
    QTest::keyClick(window, Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(aborts, 0);
}

TEST_F(AbortWindow, TheButtonFillsTheWindowInRedWithWhiteTextCentred)
{
    const ShutdownAbortButton &button = window->Button();
    // The button must cover more than 80 percent of the window's area, and its red field lies 10
    // pixels inside the button on each side.
    EXPECT_GT(button.width() * button.height(), window->width() * window->height() * 8 / 10);
    EXPECT_EQ(button.FieldRect(), button.rect().adjusted(10, 10, -10, -10));
    EXPECT_EQ(button.TextRect().height(), 60);
    EXPECT_EQ(button.TextRect().center().y(), button.rect().center().y());

    const QImage image = window->Button().grab().toImage();
    const QRect field = button.FieldRect();
    // Samples pixels 2 inside opposite corners of the field, away from its edge.
    EXPECT_EQ(image.pixelColor(field.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(field.bottomRight() - QPoint(2, 2)), QColor(255, 0, 0));
    int white = 0;
    const QRect text = button.TextRect();
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 100) << "the two lines are drawn in white";
}

TEST_F(AbortWindow, HeldDownTheButtonIsDrawnPushed)
{
    ShutdownAbortButton &button = window->Button();
    const QImage atRest = button.grab().toImage();
    EXPECT_TRUE(button.FrameState() & QStyle::State_Raised);
    // Pressing alone sinks the frame and changes the picture; the abort comes only on release over
    // the button, even after a one-pixel move.
    QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_TRUE(button.FrameState() & QStyle::State_Sunken);
    EXPECT_NE(button.grab().toImage(), atRest);
    EXPECT_EQ(aborts, 0) << "pressing alone aborts nothing";
    QTest::mouseMove(&button, button.rect().center() + QPoint(0, 1));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(aborts, 1);
}

TEST_F(AbortWindow, AClickAbortsOnceClosesAndDeletesTheWindow)
{
    QTest::mouseClick(&window->Button(), Qt::LeftButton);
    EXPECT_EQ(aborts, 1);
    // The deletion is deferred, so the QPointer turns null only after the deferred deletes are
    // sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(AbortWindow, DismissClosesWithoutAborting)
{
    window->Dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(aborts, 0);
}

} // namespace
