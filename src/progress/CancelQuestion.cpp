/*
 * A yes/no question box for the program, titled with the program name, that answers No unless the
 * user clearly chooses Yes. Button captions come from the string table where it has them.
 */
#include "progress/CancelQuestion.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Until the table holds a button text, the message box keeps its own.
void setButtonText(QMessageBox &box, QMessageBox::StandardButton button, int stringId)
{
    const QString text = LoadStr(stringId);
    if (!text.isEmpty())
        box.button(button)->setText(text);
}

QString programName()
{
    // The program name is the part of the document template string before its first newline.
    return LoadStr(TextId::DocumentTemplate).section(u'\n', 0, 0);
}

} // namespace

Answer AskYesNoDefaultNo(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, programName(), question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter and Escape both give No, so only a deliberate Yes counts; any other way of closing the
    // box also returns No.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    setButtonText(box, QMessageBox::Yes, TextId::CancelQuestionYes);
    setButtonText(box, QMessageBox::No, TextId::CancelQuestionNo);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}
