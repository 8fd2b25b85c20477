/*
 * Holds the open project and its file's absolute path, and replaces or writes them through the
 * model's load and save functions, telling listeners by ProjectReplaced and PathChanged.
 */
#include "mainwindow/CZelvaronDoc.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QFileInfo>

QString CZelvaronDoc::Title() const
{
    if (m_path.isEmpty())
        return LoadStr(TextId::Untitled);
    return QFileInfo(m_path).fileName();
}

QStringList CZelvaronDoc::NewProject()
{
    const QStringList undeleted = m_project.Reset();
    m_path.clear();
    emit ProjectReplaced();
    emit PathChanged();
    return undeleted;
}

std::optional<model::ProjectFileError> CZelvaronDoc::OpenProject(const QString &path, QStringList &undeleted)
{
    // Loading into a separate object first means a file that fails to load leaves the open
    // project, its path and both signals untouched.
    model::CProjectData opened;
    if (std::optional<model::ProjectFileError> error = model::LoadProject(path, opened))
        return error;
    undeleted += m_project.Reset();
    m_project = std::move(opened);
    m_project.Modified = false;
    m_path = QFileInfo(path).absoluteFilePath();
    emit ProjectReplaced();
    emit PathChanged();
    return std::nullopt;
}

std::optional<model::ProjectFileError> CZelvaronDoc::SaveProject(const QString &path)
{
    if (std::optional<model::ProjectFileError> error = model::SaveProject(path, m_project))
        return error;
    m_project.Modified = false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Saving again under the same name emits nothing; only a save to another file changes the path
    // and so the title.
    if (absolute != m_path) {
        m_path = absolute;
        emit PathChanged();
    }
    return std::nullopt;
}
