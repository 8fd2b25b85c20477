/*
 * Shows a countdown that accepts the dialog when it runs out, unless Cancel rejects it first. The
 * constructor already shows the starting number. The timer starts only when the dialog is shown,
 * and each tick shows a number one lower. done() stops the timer and lets only the first result
 * through, so a late tick cannot override a cancel.
 */
#include "unattended/CDlgBatchFenster.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHeadingControl = 1044;
constexpr int kTextPixelSize = 16;
constexpr int kWidth = 460;
const QColor kHeadingBlue(0, 0, 200);
const QColor kCountdownRed(200, 0, 0);

// Builds a centred label in a bold 16-pixel font; the colour is set through the palette's
// WindowText role.
QLabel *colouredLabel(QWidget *parent, const QColor &colour, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(kTextPixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

CDlgBatchFenster::CDlgBatchFenster(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgBatchFenster"));
    setWindowTitle(LoadStr(TextId::CountdownCaption));
    buildControls();
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    m_remaining = StartSeconds;
    showCountdown();
}

void CDlgBatchFenster::buildControls()
{
    m_heading = colouredLabel(this, kHeadingBlue, "Heading");
    m_heading->setText(ControlText(kHeadingControl));
    m_countdown = colouredLabel(this, kCountdownRed, "Countdown");
    // Two lines' height is reserved up front, so a two-line countdown fits in the height that is
    // fixed from the size hint below.
    m_countdown->setMinimumHeight(2 * m_countdown->fontMetrics().lineSpacing());
    m_cancel = new QPushButton(LoadStr(TextId::Cancel), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_heading);
    layout->addWidget(m_countdown);
    layout->addLayout(buttons);
    setFixedWidth(kWidth);
    setFixedHeight(sizeHint().height());
}

void CDlgBatchFenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the dialog has ended, showing it again does not restart the timer, and an already
    // running timer is not started a second time.
    if (!m_ended && !m_timer.isActive())
        m_timer.start();
}

// Whoever ends the dialog first decides its result; no tick comes after it.
void CDlgBatchFenster::done(int result)
{
    m_timer.stop();
    if (m_ended)
        return;
    m_ended = true;
    QDialog::done(result);
}

void CDlgBatchFenster::OnTimer()
{
    if (m_ended)
        return;
    // Example with a start of 3: the constructor shows 3, the next ticks show 2 and 1, and the
    // third tick finds 0, accepts and still shows 0.
    if (m_remaining == 0) {
        m_timer.stop();
        accept();
    }
    showCountdown();
}

void CDlgBatchFenster::showCountdown()
{
    // CRLF pairs in the formatted text are turned into newlines, so the label breaks lines there.
    QString text = FormatStr(TextId::CountdownText, {qint64(m_remaining)});
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_countdown->setText(text);
    // The decrement comes after the display, so m_remaining always holds the number the next tick
    // will show.
    --m_remaining;
}
