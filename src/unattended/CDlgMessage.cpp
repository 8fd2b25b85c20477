/*
 * Shows a fixed-size status dialog filled green for Mode::Ok and red otherwise, with the message
 * in a large bold font and one close button that accepts. The font is chosen once, in the
 * constructor. The window is centred on the primary screen, and the button is placed again on
 * every resize.
 */
#include "unattended/CDlgMessage.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kTextCellHeight = 38;
constexpr int kSideMargin = 20;
constexpr int kTopBottomMargin = 160;
constexpr int kButtonBottom = 488;
const QColor kOkGreen(80, 250, 80);
const QColor kErrorRed(250, 80, 80);

// The largest bold desktop font whose line is at most 38 pixels high.
QFont messageFont(QFont font)
{
    font.setBold(true);
    // Starts at 38 pixels and steps down until the line height fits in 38. If nothing fits before
    // 9 pixels, the 9-pixel font is kept.
    for (int pixels = kTextCellHeight; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= kTextCellHeight)
            break;
    }
    return font;
}

} // namespace

CDlgMessage::CDlgMessage(Mode mode, QString text, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_text(std::move(text))
{
    setObjectName(QStringLiteral("CDlgMessage"));
    setWindowTitle(LoadStr(TextId::StatusCaption));
    m_font = messageFont(font());
    m_close = new QPushButton(LoadStr(TextId::StatusCloseButton), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(WindowWidth, WindowHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    placeButton();
}

QColor CDlgMessage::FillColour() const
{
    return m_mode == Mode::Ok ? kOkGreen : kErrorRed;
}

QRect CDlgMessage::TextRect() const
{
    // The text area is inset 20 pixels at the sides and 160 pixels at the top and bottom.
    return rect().adjusted(kSideMargin, kTopBottomMargin, -kSideMargin, -kTopBottomMargin);
}

void CDlgMessage::placeButton()
{
    const QSize size = m_close->sizeHint().expandedTo(QSize(120, 0));
    // The button is centred horizontally and is at least 120 wide, with its top two button heights
    // above y 488. Example: a 30-pixel-high button spans y 428 to 458.
    m_close->setGeometry((WindowWidth - size.width()) / 2, kButtonBottom - 2 * size.height(), size.width(),
                         size.height());
}

void CDlgMessage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeButton();
}

void CDlgMessage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FillColour());
    painter.setPen(Qt::black);
    painter.setFont(m_font);
    QString text = m_text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Word wrap breaks long messages within the side margins, starting from the top of the text
    // area.
    painter.drawText(TextRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}
