/*
 * Carries out the project file commands for the main window: new, open, save, save as, close, and
 * the list of recent files. Every command that would drop the current project goes through
 * SaveModified first, which finishes the view's edits and asks whether to save. Saving takes the
 * page values through the view hook before the document writes. Successful opens and saves put the
 * path into the recent list and signal the change.
 */
#include "mainwindow/ProjectCommands.h"

#include "controls/DocumentTemplate.h"
#include "controls/UserPrompts.h"
#include "mainwindow/CZelvaronDoc.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QFileInfo>

ProjectCommands::ProjectCommands(CZelvaronDoc &doc, IUserPrompts &prompts, QWidget &window, ViewHooks view)
    : m_doc(doc)
    , m_prompts(prompts)
    , m_window(window)
    , m_view(std::move(view))
{
}

bool ProjectCommands::SaveModified()
{
    // Edits still in progress are finished before the modified flag is read, so a change not yet
    // taken from an edit still counts.
    if (m_view.finishEdits)
        m_view.finishEdits();
    if (!m_doc.IsModified())
        return true;
    switch (m_prompts.AskSaveChanges(&m_window, FormatStr(TextId::SaveChangesQuestion, {m_doc.Title()}))) {
    case SaveChoice::Save:
        return OnFileSave();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    // Reached only for a choice outside the three handled above, which is treated as a cancel.
    return false;
}

// Unlike OnFileNew, nothing is asked here, so any unsaved changes are dropped.
void ProjectCommands::CloseProject()
{
    reportUndeleted(m_doc.NewProject());
}

void ProjectCommands::OnFileNew()
{
    if (SaveModified())
        reportUndeleted(m_doc.NewProject());
}

void ProjectCommands::OnFileOpen()
{
    const QString path = m_prompts.OpenFileName(&m_window, QFileInfo(m_doc.PathName()).absolutePath(),
                                                {DocumentTemplate::FileFilter()});
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool ProjectCommands::OpenDocumentFile(const QString &path)
{
    if (!SaveModified())
        return false;
    QStringList undeleted;
    if (const std::optional<model::ProjectFileError> error = m_doc.OpenProject(path, undeleted)) {
        m_prompts.ShowMessage(&m_window, error->Message(), MessageIcon::Warning);
        return false;
    }
    reportUndeleted(undeleted);
    addRecent(m_doc.PathName());
    // The signal goes out only after the open succeeded and the path is in the recent list.
    if (m_doc.Project().Option.Autostart != 0)
        emit AutostartOpened();
    return true;
}

bool ProjectCommands::OnFileSave()
{
    if (m_doc.PathName().isEmpty())
        return OnFileSaveAs();
    return saveTo(m_doc.PathName());
}

bool ProjectCommands::OnFileSaveAs()
{
    const QString initial = m_doc.PathName().isEmpty() ? m_doc.Title() + DocumentTemplate::DefaultExtension()
                                                       : m_doc.PathName();
    QString path = m_prompts.SaveFileName(&m_window, initial, {DocumentTemplate::FileFilter()});
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets the project extension, so "Backup" becomes "Backup"
    // followed by the default extension.
    if (QFileInfo(path).suffix().isEmpty())
        path += DocumentTemplate::DefaultExtension();
    return saveTo(path);
}

bool ProjectCommands::saveTo(const QString &path)
{
    // A page whose values cannot be taken stops the save before anything is written.
    if (m_view.takeValues && !m_view.takeValues())
        return false;
    if (const std::optional<model::ProjectFileError> error = m_doc.SaveProject(path)) {
        m_prompts.ShowMessage(&m_window, error->Message(), MessageIcon::Warning);
        return false;
    }
    addRecent(m_doc.PathName());
    return true;
}

void ProjectCommands::SetRecentFiles(const QStringList &files)
{
    // The list is cut to the configured count, so loaded settings cannot make it grow.
    m_recent = files.mid(0, model::CSettings::RecentFileCount);
    emit RecentFilesChanged();
}

void ProjectCommands::addRecent(const QString &path)
{
    m_recent = model::WithRecentFile(m_recent, path);
    emit RecentFilesChanged();
}

void ProjectCommands::reportUndeleted(const QStringList &files)
{
    if (files.isEmpty())
        return;
    QString text = LoadStr(TextId::ListFilesNotDeleted);
    for (const QString &file : files)
        text += file + QStringLiteral("\r\n");
    m_prompts.ShowMessage(&m_window, text, MessageIcon::Warning);
}
