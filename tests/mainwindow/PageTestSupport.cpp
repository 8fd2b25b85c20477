/*
 * Implements the fake prompts and the shared page fixture. Each fake prompt records the text or
 * path it receives and returns the answer or file the test preset. The fixture starts the GUI test
 * application, gives pages an environment, and helps drive window activation and focus.
 */
#include "PageTestSupport.h"

#include "support/gui/GuiTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

void FakePagePrompts::ShowWarning(QWidget *, const QString &text)
{
    warnings.append(text);
}

ui::Answer FakePagePrompts::AskYesNoDefaultNo(QWidget *, const QString &text)
{
    questions.append(text);
    return answer;
}

std::optional<QString> FakePagePrompts::PickTextFile(QWidget *, const QString &current)
{
    pickStarts.append(current);
    return pickedFile;
}

void FakePagePrompts::ShowFile(QWidget *, const QString &path)
{
    shownFiles.append(path);
}

PageTest::PageTest()
{
    GuiTestApp();
}

ui::PageEnvironment PageTest::Environment()
{
    // The prompts belong to the test, which outlives its pages.
    const std::shared_ptr<ui::IPagePrompts> shared(&prompts, [](ui::IPagePrompts *) {});
    // The retry callback only appends the requested file name to retryRuns, so a test can check
    // which run a page asked for without starting one.
    return {project, shared, [this](const QString &kopierdatei) { retryRuns.append(kopierdatei); }};
}

void PageTest::ShowActive(QWidget &page)
{
    page.show();
    page.activateWindow();
    QApplication::setActiveWindow(&page);
    // Later focus checks rely on an active window, so the test fails here if activation does not
    // happen.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
}

void PageTest::Leave(QLineEdit &edit)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &focusOut);
    // sendEvent delivers the focus-out at once; processEvents then runs anything the page posted
    // in response before the test checks the outcome.
    QCoreApplication::processEvents();
}
