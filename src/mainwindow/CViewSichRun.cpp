/*
 * Starts runs from the view. StartRun collects the pages' values, checks that no run window is
 * open and the jobs pass the start check, builds the run parameters into the progress window's
 * Params and opens that window. StartRetryRun builds its parameters from a Kopierdatei instead,
 * asking the user for one when given an empty path. startProgressWindow disables the list buttons
 * and timer before creating the progress window and enables them again only when the window did
 * not start.
 */
#include "mainwindow/CViewSich.h"

#include "controls/CMyListCtrl.h"
#include "controls/UserPrompts.h"
#include "engine/CUtil.h"
#include "mainwindow/CZelvaronDoc.h"
#include "model/StartCheck.h"
#include "progress/CDlgSichProgress.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

constexpr int kStatusColumnWidth = 100;

} // namespace

bool CViewSich::CanStartRun() const
{
    return m_progress.CanStartRun() && model::PassesStartCheck(m_doc.Project().Jobs);
}

std::optional<QString> CViewSich::StartRefusal() const
{
    // An empty list explains itself; the command keeps its usual tip then.
    if (!m_progress.CanStartRun() || m_doc.Project().Jobs.isEmpty())
        return std::nullopt;
    // Jobs that pass the check give no explanation, so this may also be none.
    return model::StartCheckExplanation(m_doc.Project().Jobs);
}

void CViewSich::StartRun(model::StartKind kind)
{
    // Page values are taken first so the start check and the parameters see the user's latest
    // edits.
    if (!TakePageValues())
        return;
    if (!CanStartRun()) {
        m_prompts.ShowMessage(this, LoadStr(TextId::StartCheckFailed), MessageIcon::Stop);
        return;
    }
    if (const std::optional<model::OptionRangeError> error
        = model::BuildRunParameters(m_doc.Project(), kind, m_progress.Params())) {
        m_prompts.ShowMessage(this, FormatStr(TextId::IntegerRange, {error->Minimum, error->Maximum}),
                              MessageIcon::Warning);
        return;
    }
    // Only a normal run clears the status column; a retry run keeps the status texts of the
    // previous run.
    clearStatusColumn();
    startProgressWindow();
}

// While a run is in progress its parameters must not change, so a retry run waits, like a
// normal run, until the previous run's window is closed.
void CViewSich::StartRetryRun(const QString &kopierdatei)
{
    if (!m_progress.CanStartRun())
        return;
    QString file = kopierdatei;
    if (file.isEmpty()) {
        // The project's RetryListFile is offered as the starting file.
        file = m_prompts.OpenFileName(this, m_doc.Project().Dateien.RetryListFile,
                                      {LoadStr(TextId::TextFileFilter), LoadStr(TextId::AllFilesFilter)});
        if (file.isEmpty())
            return;
        // The default extension is added only to a file the user chose; a given path is used as it
        // stands.
        file = model::AppendDefaultExtension(file);
    }
    if (const std::optional<model::FileError> error
        = model::BuildRetryRunParameters(m_doc.Project(), file, m_progress.Params())) {
        m_prompts.ShowMessage(this, FormatStr(TextId::CannotOpenFile, {error->Path, CUtil::GetErrorText(error->ErrorCode)}),
                              MessageIcon::Stop);
        return;
    }
    startProgressWindow();
}

void CViewSich::startProgressWindow()
{
    // Commits an open cell editor so its edit is in the project before the list is locked.
    m_list->FinishEditor(EditorFinish::Commit);
    EnableListButtons(ListButtons::Disabled);
    // When the window starts, the buttons stay disabled here and the timer stays stopped.
    if (m_progress.Create() != CDlgSichProgress::CreateResult::Started)
        EnableListButtons(ListButtons::Enabled);
}

void CViewSich::clearStatusColumn()
{
    // The status column's width is reset at every run start.
    m_list->setColumnWidth(ColStatus, kStatusColumnWidth);
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->SetCellText(row, ColStatus, QString());
}

void CViewSich::SetJobStatus(int row, const QString &text)
{
    m_list->SetCellText(row, ColStatus, text);
}
