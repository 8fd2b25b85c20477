/*
 * Builds the update window and turns UpdateCheck's signals into status text, release notes and
 * download progress. At first the window shows only the running version and a checking message;
 * the notes and an enabled install button appear when NewVersion arrives. A click on install
 * starts UpdateCheck::Download. When Downloaded arrives, the window asks the program over
 * UpdateChannel to close and then starts the installer. The window holds references to both
 * objects, so they must outlive it.
 */
#include "updater/UpdateWindow.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "updater/UpdateChannel.h"
#include "updater/UpdateCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 340;

} // namespace

UpdateWindow::UpdateWindow(UpdateCheck &check, UpdateChannel &channel, const QString &runningVersion, QWidget *parent)
    : QWidget(parent)
    , m_check(check)
    , m_channel(channel)
{
    // Object names let each widget be found by name, for example through findChild.
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowTitle(LoadStr(TextId::UpdateTitle));
    auto *version = new QLabel(FormatStr(TextId::UpdaterRunningVersion, {runningVersion}), this);
    version->setObjectName(QStringLiteral("UpdateRunningVersion"));
    m_status = new QLabel(LoadStr(TextId::UpdaterChecking), this);
    m_status->setObjectName(QStringLiteral("UpdateStatus"));
    m_status->setWordWrap(true);
    m_notes = new QTextBrowser(this);
    m_notes->setObjectName(QStringLiteral("UpdateNotes"));
    // Notes and progress stay hidden until a new version or a download gives them content.
    m_notes->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("UpdateProgress"));
    m_progress->hide();
    m_install = new QPushButton(LoadStr(TextId::UpdaterInstallButton), this);
    m_install->setObjectName(QStringLiteral("UpdateInstall"));
    // Only NewVersion enables the button, so installing is offered only after a newer version was
    // found.
    m_install->setEnabled(false);
    auto *close = new QPushButton(LoadStr(TextId::UpdaterCloseButton), this);
    close->setObjectName(QStringLiteral("UpdateClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_install);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(m_status);
    layout->addWidget(m_notes, 1);
    layout->addWidget(m_progress);
    layout->addStretch(0);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_install, &QPushButton::clicked, this, &UpdateWindow::onInstall);
    connect(&m_check, &UpdateCheck::NoSource, this, [this] { showStatus(LoadStr(TextId::UpdaterNoSource)); });
    connect(&m_check, &UpdateCheck::UpToDate, this,
            [this](const QString &v) { showStatus(FormatStr(TextId::UpdaterUpToDate, {v})); });
    connect(&m_check, &UpdateCheck::NewVersion, this, [this](const QString &v, const QString &notes) {
        showStatus(FormatStr(TextId::UpdaterNewVersion, {v}));
        m_notes->setPlainText(notes);
        m_notes->show();
        m_install->setEnabled(true);
    });
    connect(&m_check, &UpdateCheck::Progress, this, [this](qint64 received, qint64 total) {
        // An unknown total (0 or -1) gives the range 0 to 0, which Qt shows as a busy bar. A known
        // total is scaled to tenths of a percent: 3 MB of 12 MB gives 250. The product is computed
        // in 64 bits before the division.
        m_progress->setRange(0, total > 0 ? 1000 : 0);
        if (total > 0)
            m_progress->setValue(int(received * 1000 / total));
    });
    connect(&m_check, &UpdateCheck::Downloaded, this, &UpdateWindow::onDownloaded);
    connect(&m_check, &UpdateCheck::InstallerStarted, this,
            [this](const QString &package) { showStatus(FormatStr(TextId::UpdaterInstallerStarted, {package})); });
    connect(&m_check, &UpdateCheck::Failed, this, [this](const QString &text) {
        // A failure during the download hides the bar, and the failure text replaces any earlier
        // status.
        m_progress->hide();
        showStatus(text);
    });
}

QString UpdateWindow::Status() const
{
    return m_status->text();
}

void UpdateWindow::showStatus(const QString &text)
{
    m_status->setText(text);
}

void UpdateWindow::onInstall()
{
    // The button is disabled at once so that a second click cannot start a second download.
    m_install->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    showStatus(LoadStr(TextId::UpdaterDownloading));
    m_check.Download();
}

// The program is asked to end only once the package is complete and checked.
void UpdateWindow::onDownloaded(const QString &package)
{
    m_progress->hide();
    showStatus(LoadStr(TextId::UpdaterInstalling));
    // The request to close goes out before the installer starts, so the program's files are free
    // to be replaced.
    m_channel.AskToClose();
    m_check.Install(package);
}
