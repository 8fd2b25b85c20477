/*
 * Wraps Qt message boxes and file dialogs for the desktop windows. Every box is titled with the
 * application name from DocumentTemplate, takes its button labels from the string table, runs
 * modally through exec(), and is read back through clickedButton(). The file and folder dialogs
 * use Qt's static helpers, which return an empty string when the user cancels.
 */
#include "controls/DesktopPrompts.h"

#include "controls/DocumentTemplate.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

// Message texts keep the string table's CR LF line ends, which a label shows as one break.
QString boxText(const QString &text)
{
    QString shown = text;
    // For example, "A\r\nB" becomes "A\nB", so each line break is shown once.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

void DesktopPrompts::ShowMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), DocumentTemplate::AppName(), boxText(text), QMessageBox::NoButton, parent);
    // The box is created with NoButton and its single button is added by hand, so the label comes
    // from the string table.
    box.setDefaultButton(box.addButton(LoadStr(TextId::Ok), QMessageBox::AcceptRole));
    box.exec();
}

YesNo DesktopPrompts::AskYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, DocumentTemplate::AppName(), boxText(text), QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(LoadStr(TextId::Yes), QMessageBox::YesRole);
    QPushButton *no = box.addButton(LoadStr(TextId::No), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the window selects the No button, so every way of dismissing the box
    // counts as No.
    box.setEscapeButton(no);
    box.exec();
    // Any button other than Yes, including the escape button, gives No.
    return box.clickedButton() == yes ? YesNo::Yes : YesNo::No;
}

SaveChoice DesktopPrompts::AskSaveChanges(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, DocumentTemplate::AppName(), boxText(text), QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(LoadStr(TextId::Yes), QMessageBox::YesRole);
    QPushButton *no = box.addButton(LoadStr(TextId::No), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(LoadStr(TextId::Cancel), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape or closing the window counts as Cancel, not as Discard.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return SaveChoice::Save;
    // Only the No button discards; anything else that is not Yes falls through to Cancel.
    return box.clickedButton() == no ? SaveChoice::Discard : SaveChoice::Cancel;
}

QString DesktopPrompts::OpenFileName(QWidget *parent, const QString &initial, const QStringList &filters)
{
    // The filters are joined with ";;", the separator Qt's file dialogs expect between filters.
    return QFileDialog::getOpenFileName(parent, QString(), initial, filters.join(QStringLiteral(";;")));
}

QString DesktopPrompts::SaveFileName(QWidget *parent, const QString &initial, const QStringList &filters)
{
    return QFileDialog::getSaveFileName(parent, QString(), initial, filters.join(QStringLiteral(";;")));
}

std::optional<QString> DesktopPrompts::ChooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, start);
    // An empty result means the user cancelled the dialog.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

int DesktopPrompts::Exec(QDialog &dialog)
{
    return dialog.exec();
}

void DesktopPrompts::OpenFolder(const QString &path)
{
    // The folder opens with the desktop's default handler; whether that worked is not checked.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
