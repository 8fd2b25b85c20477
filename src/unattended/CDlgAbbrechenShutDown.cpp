/*
 * Draws and runs the shutdown-abort window, a dialog with no close box that holds one
 * custom-painted button. The button paints a style bevel, then a red field inset by FieldInset,
 * then its two lines of text centred over it. A click calls the abort callback and then closes the
 * window through Dismiss. Dismiss sets m_closing so that closeEvent accepts; until then,
 * closeEvent ignores every close request and reject does nothing.
 */
#include "unattended/CDlgAbbrechenShutDown.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kMargin = 10;
const QColor kFieldRed(255, 0, 0);

// No system menu and no close box: the window ends only through its button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

ShutdownAbortButton::ShutdownAbortButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("AbortButton"));
    QFont bold = font();
    bold.setPixelSize(TextPixelSize);
    bold.setBold(true);
    setFont(bold);
}

QString ShutdownAbortButton::Text() const
{
    // The first line is the top-level window's title, so the button shows whatever caption the
    // dialog's constructor set.
    return window()->windowTitle() + LoadStr(TextId::AbortClickHere);
}

QStyle::State ShutdownAbortButton::FrameState() const
{
    QStyle::State state = QStyle::State_Enabled;
    // isDown is true while the mouse is held on the button, so the bevel is sunken for that time
    // and raised otherwise.
    return state | (isDown() ? QStyle::State_Sunken : QStyle::State_Raised);
}

QRect ShutdownAbortButton::FieldRect() const
{
    return rect().adjusted(FieldInset, FieldInset, -FieldInset, -FieldInset);
}

// The item's height shrunk to 60 pixels about its centre, as the two lines need.
QRect ShutdownAbortButton::TextRect() const
{
    // Example: the button is 274 − 2·10 = 254 pixels high, so grow = 30 − 127 = −97. The rectangle
    // then runs from y 97 to 157, which is 60 pixels.
    const int grow = TextHeight / 2 - rect().height() / 2;
    return rect().adjusted(0, -grow, 0, grow);
}

void ShutdownAbortButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.state = FrameState();
    style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &painter, this);
    painter.fillRect(FieldRect(), kFieldRed);
    painter.setPen(Qt::white);
    // In opaque mode the area behind each glyph is filled with the same red, so the text stays on
    // red even where it passes the field's edge.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(kFieldRed);
    QString lines = Text();
    // CRLF pairs are turned into single newlines, which drawText breaks lines on.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.drawText(TextRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, lines);
}

CDlgAbbrechenShutDown::CDlgAbbrechenShutDown(std::function<void()> abort, QWidget *parent)
    : QDialog(parent, kWindowFlags)
    , m_abort(std::move(abort))
{
    setObjectName(QStringLiteral("CDlgAbbrechenShutDown"));
    // The close that closeEvent accepts also frees the dialog, so no pointer to it may be used
    // after a click or Dismiss.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(LoadStr(TextId::AbortCaption));
    setFixedSize(WindowWidth, WindowHeight);
    m_button = new ShutdownAbortButton(this);
    // The button fills the fixed-size window, less a 10-pixel margin on each side.
    m_button->setGeometry(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
    connect(m_button, &QAbstractButton::clicked, this, [this] { onClicked(); });
}

void CDlgAbbrechenShutDown::onClicked()
{
    // A click after Dismiss returns at once, so the abort callback runs at most once.
    if (m_closing)
        return;
    // An empty callback is skipped, so a window built without one only closes.
    if (m_abort)
        m_abort();
    Dismiss();
}

void CDlgAbbrechenShutDown::Dismiss()
{
    m_closing = true;
    close();
}

// Escape would end a dialog; this one stays until its button is clicked.
void CDlgAbbrechenShutDown::reject() {}

void CDlgAbbrechenShutDown::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}
