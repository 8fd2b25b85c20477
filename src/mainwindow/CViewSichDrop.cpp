/*
 * Lets the user drop files onto the view and opens the job list's context menu. A drag is let in
 * only while it carries local files alone; each move and the drop call DropTargetAt, which finds
 * the row of the source or target cell under the pointer and lets EvaluateDrop choose the outcome.
 * ApplyDrop then either passes a project file on through ProjectFileDropped or writes the dropped
 * path into one job of the project and its row. The context menu offers to open a row's source and
 * target directories that exist, using paths kept in members for the menu actions.
 */
#include "mainwindow/CViewSich.h"

#include "controls/CMyListCtrl.h"
#include "controls/UserPrompts.h"
#include "engine/CUtil.h"
#include "mainwindow/CZelvaronDoc.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

// The dropped local paths; a drop that carries anything else has no path.
QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        // A single non-local URL rejects the whole drop, giving no paths rather than part of them.
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

QString menuText(int id, const QString &path)
{
    QString escaped = path;
    // Menus read a single '&' as a shortcut marker, so each one is doubled to show literally.
    escaped.replace(u'&', QStringLiteral("&&"));
    return FormatStr(id, {escaped});
}

} // namespace

QMenu *CViewSich::CreateContextMenu(const QPoint &listPoint)
{
    // A point on no row gives an invalid index with row -1, which the check below turns into no
    // menu.
    const int row = m_list->indexAt(listPoint).row();
    const QList<CListData> &jobs = m_doc.Project().Jobs;
    if (row < 0 || row >= jobs.size())
        return nullptr;
    // Kept in members because the action lambdas read them when triggered; the next menu
    // overwrites them.
    m_contextSource = jobs[row].SourceDir;
    m_contextTarget = jobs[row].TargetDir;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("JobContextMenu"));
    if (CUtil::PathExists(m_contextSource)) {
        QAction *source = menu->addAction(menuText(TextId::ShowSource, m_contextSource));
        source->setObjectName(QStringLiteral("ShowSource"));
        connect(source, &QAction::triggered, this, [this] { OpenDirectory(m_contextSource); });
    }
    if (CUtil::PathExists(m_contextTarget)) {
        QAction *target = menu->addAction(menuText(TextId::ShowTarget, m_contextTarget));
        target->setObjectName(QStringLiteral("ShowTarget"));
        connect(target, &QAction::triggered, this, [this] { OpenDirectory(m_contextTarget); });
    }
    menu->addSeparator();
    // The cancel action has no handler; choosing it only closes the menu.
    menu->addAction(LoadStr(TextId::Cancel))->setObjectName(QStringLiteral("CancelMenu"));
    return menu;
}

void CViewSich::onContextMenu(const QPoint &listPoint)
{
    QMenu *menu = CreateContextMenu(listPoint);
    if (!menu)
        return;
    QPoint at = m_list->viewport()->mapToGlobal(listPoint);
    // Shifting left by half the menu's width centres the menu on the pointer horizontally.
    at.rx() -= menu->sizeHint().width() / 2;
    menu->exec(at);
    // exec blocks until the menu closes, so the menu and its actions are deleted only after any
    // chosen action ran.
    delete menu;
}

void CViewSich::OpenDirectory(const QString &path)
{
    QString shown = path;
    const QString prefix = LoadStr(TextId::LongPathPrefix);
    // The prefix is removed only at the start of the path.
    if (shown.startsWith(prefix))
        shown.remove(0, prefix.size());
    m_prompts.OpenFolder(shown);
}

int CViewSich::rowOfCell(int column, const QPoint &viewPoint) const
{
    const QWidget *viewport = m_list->viewport();
    // Points outside the viewport, on headers, scroll bars or the buttons, give -1.
    const QPoint point = viewport->mapFrom(this, viewPoint);
    if (!viewport->rect().contains(point))
        return -1;
    const QModelIndex index = m_list->indexAt(point);
    // A row counts only for a point on the asked column, so a point on a source cell gives -1 for
    // ColTarget.
    return index.isValid() && index.column() == column ? index.row() : -1;
}

DropTarget CViewSich::DropTargetAt(const QStringList &paths, const QPoint &viewPoint) const
{
    return EvaluateDrop(paths, rowOfCell(ColSource, viewPoint), rowOfCell(ColTarget, viewPoint));
}

void CViewSich::ApplyDrop(const DropTarget &target)
{
    model::CProjectData &project = m_doc.Project();
    if (target.TargetKind == DropTarget::Kind::ProjectFile) {
        window()->activateWindow();
        emit ProjectFileDropped(target.Path);
        return;
    }
    // A row that no longer exists in the project is ignored.
    if (target.Row < 0 || target.Row >= project.Jobs.size())
        return;
    // The job is copied, one directory replaced, and the whole job written back with ReplaceJob.
    CListData job = project.Jobs[target.Row];
    if (target.TargetKind == DropTarget::Kind::SourceOfRow)
        job.SourceDir = target.Path;
    else if (target.TargetKind == DropTarget::Kind::TargetOfRow)
        job.TargetDir = target.Path;
    else
        return;
    m_list->FinishEditor(EditorFinish::Commit);
    project.ReplaceJob(target.Row, job);
    // Only the job columns of this row are rewritten; its number and status stay.
    writeRow(target.Row, job);
}

// Whether a drop is taken depends on the cell under the pointer, so the drag is let in
// whenever it carries files and every move decides anew.
void CViewSich::dragEnterEvent(QDragEnterEvent *event)
{
    // An empty list means no URLs or a non-local one, as droppedPaths returns.
    if (!droppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CViewSich::dragMoveEvent(QDragMoveEvent *event)
{
    const DropTarget target = DropTargetAt(droppedPaths(event->mimeData()), event->position().toPoint());
    if (target.Accepted()) {
        // A copy action, since the dropped files are only referred to by path.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CViewSich::dropEvent(QDropEvent *event)
{
    const DropTarget target = DropTargetAt(droppedPaths(event->mimeData()), event->position().toPoint());
    if (!target.Accepted()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    ApplyDrop(target);
}
