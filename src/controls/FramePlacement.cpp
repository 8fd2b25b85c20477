/*
 * Converts between a top-level window and a model::WindowPlacement record. PlacementOf stores the
 * show state and the normal geometry as left, top, right and bottom edges, with the minimum and
 * maximum positions set to -1. ApplyPlacement restores that geometry, moving it onto the primary
 * screen when no screen shows it, and then sets maximized or normal state; a stored minimized
 * state comes back as normal.
 */
#include "controls/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr qint32 kNoPosition = -1;

bool onSomeScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

model::WindowPlacement PlacementOf(const QWidget &window)
{
    model::WindowPlacement placement;
    if (window.isMinimized())
        placement.ShowCommand = model::WindowPlacement::ShowMinimized;
    else if (window.isMaximized())
        placement.ShowCommand = model::WindowPlacement::ShowMaximized;
    else
        placement.ShowCommand = model::WindowPlacement::ShowNormal;
    placement.MinX = placement.MinY = placement.MaxX = placement.MaxY = kNoPosition;
    // Falls back to the current geometry when Qt reports no valid normal geometry.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    placement.Left = normal.left();
    placement.Top = normal.top();
    // Right and Bottom are exclusive edges: left 100 with width 800 gives Right 900, where
    // QRect::right() would give 899.
    placement.Right = normal.left() + normal.width();
    placement.Bottom = normal.top() + normal.height();
    return placement;
}

void ApplyPlacement(QWidget &window, const model::WindowPlacement &placement)
{
    // The inverse of PlacementOf: Right 900 minus Left 100 gives width 800 again.
    QRect normal(placement.Left, placement.Top, placement.Right - placement.Left, placement.Bottom - placement.Top);
    if (normal.width() > 0 && normal.height() > 0) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        // A rectangle that overlaps any screen's available area stays where it is; without a
        // primary screen it is applied unchanged.
        if (!onSomeScreen(normal) && primary)
            normal.moveTopLeft(primary->availableGeometry().topLeft());
        window.setGeometry(normal);
    }
    if (placement.ShowCommand == model::WindowPlacement::ShowMaximized)
        window.setWindowState(Qt::WindowMaximized);
    else
        window.setWindowState(Qt::WindowNoState);
}
