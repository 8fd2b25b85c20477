/*
 * Builds the help window around a text browser that loads a page from the program's resources and
 * fills the dialog inside a fixed margin. The window starts at a default size, then takes any
 * placement stored in the settings, and writes its placement back when it is destroyed. Painting
 * adds two nested outlines in the margin around the browser.
 */
#include "mainwindow/CDlgHilfe.h"

#include "controls/FramePlacement.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QPainter>
#include <QTextBrowser>
#include <QUrl>

namespace {

// 292 x 186 dialog units at the usual 1.5 / 1.625 pixels per unit.
constexpr int kDefaultWidth = 438;
constexpr int kDefaultHeight = 302;

// Black along the top and left, white along the bottom and right, so the area inside looks pressed
// in.
void drawSunkenEdge(QPainter &painter, const QRect &rect)
{
    painter.setPen(Qt::black);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

CDlgHilfe::CDlgHilfe(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("CDlgHilfe"));
    // Closing destroys the window, which runs the destructor and so stores the placement.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(LoadStr(TextId::HelpCaption));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->setOpenExternalLinks(true);
    // The page text is appended straight after "qrc", so it carries its own separator and path.
    m_browser->setSource(QUrl(QStringLiteral("qrc") + QString::fromUtf16(TextId::HelpPage)));
    // The default size comes first so that it stays when the settings hold no placement.
    resize(kDefaultWidth, kDefaultHeight);
    restorePlacement();
    layoutBrowser();
}

CDlgHilfe::~CDlgHilfe()
{
    // Settings are never worth an error message: a placement that cannot be kept is forgotten.
    (void)model::AppSettings().WritePlacement(model::PlacementWindow::Help, PlacementOf(*this));
}

void CDlgHilfe::restorePlacement()
{
    if (const std::optional<model::WindowPlacement> placement
        = model::AppSettings().ReadPlacement(model::PlacementWindow::Help))
        ApplyPlacement(*this, *placement);
}

void CDlgHilfe::layoutBrowser()
{
    // With Margin 10 and the default 438 x 302 size, the browser gets 418 x 282 at (10, 10).
    m_browser->setGeometry(rect().adjusted(Margin, Margin, -Margin, -Margin));
    // The outlines follow the browser's geometry, so the dialog is repainted whenever the browser
    // moves.
    update();
}

void CDlgHilfe::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutBrowser();
}

void CDlgHilfe::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect inner = m_browser->geometry();
    // Both outlines lie 3 and 4 pixels outside the browser, inside the 10-pixel margin, so the
    // browser never covers them.
    drawSunkenEdge(painter, inner.adjusted(-3, -3, 2, 2));
    drawSunkenEdge(painter, inner.adjusted(-4, -4, 3, 3));
}
