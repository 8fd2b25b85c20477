/*
 * Builds the status bar's widgets once, polls the keyboard locks on a half-second timer, and swaps
 * a start refusal in and out of the run command's tool tip and the message pane, remembering the
 * tool tip it replaced.
 */
#include "mainwindow/MainStatusBar.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace {

constexpr int kLockPollMs = 500;

struct LockIndicator {
    int textId;
    const char *name;
    // The member of KeyboardLocks that this indicator shows, so one loop serves all three locks.
    bool platform::KeyboardLocks::*state;
};

constexpr std::array<LockIndicator, 3> kIndicators{{
    {TextId::CapsLock, "CapsLockIndicator", &platform::KeyboardLocks::CapsLock},
    {TextId::NumLock, "NumLockIndicator", &platform::KeyboardLocks::NumLock},
    {TextId::ScrollLock, "ScrollLockIndicator", &platform::KeyboardLocks::ScrollLock},
}};

// An indicator keeps the width of its text while the lock is off, so the pane beside it does
// not jump when a lock changes.
QLabel *newIndicator(QStatusBar &bar, const LockIndicator &indicator)
{
    auto *label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(indicator.name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QString text = LoadStr(indicator.textId);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 2 * label->fontMetrics().averageCharWidth());
    return label;
}

} // namespace

MainStatusBar::MainStatusBar(QStatusBar &bar, LockReader readLocks)
    : QObject(&bar)
    , m_bar(bar)
    , m_readLocks(readLocks ? std::move(readLocks) : [] { return platform::ReadKeyboardLocks(); })
{
    auto *ready = new QLabel(LoadStr(TextId::Ready), &bar);
    ready->setObjectName(QStringLiteral("ReadyText"));
    // Stretch 1 lets the message pane take the width the indicators leave over.
    bar.addWidget(ready, 1);
    for (size_t i = 0; i < kIndicators.size(); ++i) {
        m_locks[i] = newIndicator(bar, kIndicators[i]);
        bar.addPermanentWidget(m_locks[i]);
    }
    RefreshLocks();
    connect(&m_lockTimer, &QTimer::timeout, this, &MainStatusBar::RefreshLocks);
    m_lockTimer.start(kLockPollMs);
}

void MainStatusBar::RefreshLocks()
{
    const platform::KeyboardLocks locks = m_readLocks();
    for (size_t i = 0; i < kIndicators.size(); ++i)
        m_locks[i]->setText(locks.*kIndicators[i].state ? LoadStr(kIndicators[i].textId) : QString());
}

void MainStatusBar::ShowStartRefusal(QAction &run, const std::optional<QString> &refusal)
{
    // Equal values, two empty ones included, change nothing, so a refusal reported again is not
    // put back into the pane after another message replaced it.
    if (refusal == m_refusal)
        return;
    // The tool tip is saved only when going from no refusal to one; between two refusals it still
    // holds the run command's own tip.
    if (!m_refusal)
        m_runToolTip = run.toolTip();
    if (refusal) {
        run.setToolTip(*refusal);
        m_bar.showMessage(*refusal);
    } else {
        run.setToolTip(m_runToolTip);
        // Reached only with m_refusal set, since an empty refusal equal to it returned above; the
        // pane is cleared only while it still shows that refusal.
        if (m_bar.currentMessage() == *m_refusal)
            m_bar.clearMessage();
    }
    m_refusal = refusal;
}

void MainStatusBar::ClearMessage()
{
    m_bar.clearMessage();
    if (m_refusal)
        m_bar.showMessage(*m_refusal);
}
