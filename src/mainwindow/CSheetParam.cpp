/*
 * Shows the options dialog: one tab holding a CPropPageAllgemein page, above OK, Cancel and Apply
 * buttons. Apply starts disabled, the page's Changed signal enables it, and pressing it applies
 * the page and disables it again. OK runs the overridden accept, which applies the page before
 * closing; Cancel only rejects, so the settings stay as they were last applied.
 */
#include "mainwindow/CSheetParam.h"

#include "mainwindow/CPropPageAllgemein.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 540;

} // namespace

CSheetParam::CSheetParam(IUserPrompts &prompts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CSheetParam"));
    setWindowTitle(LoadStr(TextId::OptionsCaption));
    auto *tabs = new QTabWidget(this);
    // Created without a parent; addTab reparents the page into the tab widget, which then owns it.
    m_page = new CPropPageAllgemein(prompts);
    tabs->addTab(m_page, m_page->windowTitle());

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(LoadStr(TextId::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addButton(LoadStr(TextId::Cancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    m_apply = buttons->addButton(LoadStr(TextId::Apply), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(QStringLiteral("Apply"));
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &CSheetParam::OnApply);
    // Every Changed re-enables Apply, also after an earlier Apply disabled it.
    connect(m_page, &CPropPageAllgemein::Changed, this, [this] { m_apply->setEnabled(true); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    setMinimumWidth(kMinimumWidth);
}

void CSheetParam::OnApply()
{
    m_page->Apply();
    m_apply->setEnabled(false);
}

void CSheetParam::accept()
{
    // Applied before closing so OK keeps pending edits; after an Apply with no later edit the
    // page's flag is clear and nothing is written again.
    m_page->Apply();
    QDialog::accept();
}
