/*
 * Builds the stream-viewer window, which lists the records that streams::ScanStreams returns for a
 * folder, optionally with subfolders. The folder, both check boxes and the window placement are
 * kept in settings. onStart runs the scan synchronously on the GUI thread, and its two callbacks
 * pump events so the window keeps responding. While m_busy marks that phase, a second Start,
 * refiltering and sorting are held back, and closing becomes a cancel question that sets m_stop.
 * The scan's records stay in m_records; m_shown is the filtered, sortable subset that showRows
 * puts into the list.
 */
#include "tools/CDlgStreams.h"

#include "controls/BrowseForFolder.h"
#include "controls/CMyListCtrl.h"
#include "controls/FramePlacement.h"
#include "controls/UserPrompts.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kMargin = 5;

QPushButton *MakeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

CDlgStreams::CDlgStreams(IUserPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CDlgStreams"));
    setWindowTitle(LoadStr(TextId::StreamsCaption));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    buildControls();
    const model::StreamViewerSettings settings = model::AppSettings().ReadStreamViewer();
    m_pathValue = settings.Path;
    m_subDirsValue = settings.SubVerz != 0;
    m_onlyStreamsValue = settings.OnlyStreams != 0;
    m_path->setText(m_pathValue);
    m_subDirs->setChecked(m_subDirsValue);
    m_onlyStreams->setChecked(m_onlyStreamsValue);
    // The default size is set first, and a saved placement, when present, then overrides it.
    resize(988, 424);
    if (const std::optional<model::WindowPlacement> placement
        = model::AppSettings().ReadPlacement(model::PlacementWindow::StreamViewer))
        ApplyPlacement(*this, *placement);
}

CDlgStreams::~CDlgStreams() = default;

void CDlgStreams::buildControls()
{
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("PathEdit"));
    m_browse = MakeButton(ControlText(1080), "BrowseButton", this);
    m_subDirs = new QCheckBox(ControlText(1082), this);
    m_subDirs->setObjectName(QStringLiteral("SubDirsCheck"));
    m_onlyStreams = new QCheckBox(ControlText(1083), this);
    m_onlyStreams->setObjectName(QStringLiteral("OnlyStreamsCheck"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setTextVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("StreamList"));
    m_list->SetReportStyle();
    m_list->SetColumns({LoadStr(TextId::StreamsColumnFile), LoadStr(TextId::StreamsColumnName),
                        LoadStr(TextId::StreamsColumnId), LoadStr(TextId::StreamsColumnSize),
                        LoadStr(TextId::StreamsColumnPreview)});
    // Header sections can be moved and clicked; a click sorts through onHeaderClicked.
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_start = MakeButton(LoadStr(TextId::StreamsStart), "StartButton", this);
    m_start->setDefault(true);
    m_close = MakeButton(LoadStr(TextId::Close), "CloseButton", this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->addWidget(new QLabel(LoadStr(TextId::StreamsDirectoryLabel), this), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_subDirs);
    checks->addWidget(m_onlyStreams);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 1, 1, 2);
    grid->addWidget(m_progress, 2, 0, 1, 3);
    grid->addWidget(m_status, 3, 0, 1, 3);
    grid->addWidget(m_list, 4, 0, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(m_start, &QPushButton::clicked, this, &CDlgStreams::onStart);
    connect(m_close, &QPushButton::clicked, this, &CDlgStreams::reject);
    connect(m_browse, &QPushButton::clicked, this, &CDlgStreams::onBrowse);
    connect(m_onlyStreams, &QCheckBox::clicked, this, &CDlgStreams::onOnlyStreamsClicked);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &CDlgStreams::onHeaderClicked);
}

void CDlgStreams::takeValues()
{
    m_pathValue = m_path->text();
    m_subDirsValue = m_subDirs->isChecked();
    m_onlyStreamsValue = m_onlyStreams->isChecked();
}

void CDlgStreams::onStart()
{
    // processEvents inside the scan callbacks can deliver another Start click, which this guard
    // ignores.
    if (m_busy)
        return;
    takeValues();
    m_busy = true;
    m_stop = false;
    m_start->setEnabled(false);
    // During the scan the close button reads Cancel, and reject asks a question instead of
    // closing.
    m_close->setText(LoadStr(TextId::Cancel));
    m_records.clear();
    m_shown.clear();
    m_list->setRowCount(0);
    m_status->setText(LoadStr(TextId::Reading));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // This call blocks until the scan ends or a callback returns false after m_stop was set.
    m_records = streams::ScanStreams(m_pathValue,
                                     m_subDirsValue ? Recursion::WithSubdirectories : Recursion::TopLevelOnly,
                                     [this](int done, int total) { return afterFile(done, total); },
                                     [this] { return keepListing(); });
    // fillList reads m_onlyStreamsValue as last taken, so a check-box change made during the scan
    // takes effect here.
    fillList();
    m_busy = false;
    m_stop = false;
    m_start->setEnabled(true);
    m_close->setText(LoadStr(TextId::Close));
}

bool CDlgStreams::keepListing()
{
    // This callback pumps events on every call, so the cancel question can be answered and set
    // m_stop.
    QCoreApplication::processEvents();
    return !m_stop;
}

bool CDlgStreams::afterFile(int done, int total)
{
    // std::max keeps the maximum at least 1, so an empty folder gives the range 0..1 rather than
    // Qt's busy indicator for 0..0. For example, done 3 of total 10 sets the value 3 of 10 and
    // puts both numbers into the status.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    m_status->setText(FormatStr(TextId::DoneOfTotal, {qint64(done), qint64(total)}));
    // The window repaints and takes the cancel button between two files, not before the first.
    if (done > 0)
        QCoreApplication::processEvents();
    return !m_stop;
}

void CDlgStreams::fillList()
{
    // m_shown is rebuilt from m_records in the scan's order, so any earlier header sort is
    // dropped.
    m_shown = streams::FilterStreams(m_records, m_onlyStreamsValue ? streams::StreamFilter::OnlyOtherStreams
                                                                   : streams::StreamFilter::All);
    showRows();
}

void CDlgStreams::showRows()
{
    // Updates are off while rows are added, so the list paints once at the end.
    m_list->setUpdatesEnabled(false);
    m_list->setRowCount(0);
    for (const streams::StreamRecord &record : m_shown)
        m_list->AddRow(streams::StreamRowTexts(record));
    m_list->setUpdatesEnabled(true);
}

void CDlgStreams::onOnlyStreamsClicked()
{
    takeValues();
    // While busy, only the value is taken; onStart's fillList applies it when the scan ends.
    if (!m_busy)
        fillList();
}

// The first click on a column sorts it descending, every further click reverses the order.
void CDlgStreams::onHeaderClicked(int column)
{
    if (m_busy || column < 0 || column >= int(m_sortDirection.size()))
        return;
    // The direction stored for a column is negated on each click: factor 1 keeps CompareStreams'
    // order and -1 reverses it. The column index is used directly as a StreamColumn, so the header
    // order must match the enum's.
    const int factor = -m_sortDirection[size_t(column)];
    const auto which = static_cast<streams::StreamColumn>(column);
    // stable_sort keeps the previous order among equal rows, so a column sorted earlier orders the
    // ties.
    std::stable_sort(m_shown.begin(), m_shown.end(), [&](const auto &a, const auto &b) {
        return streams::CompareStreams(a, b, which) * factor < 0;
    });
    m_sortDirection[size_t(column)] = factor;
    showRows();
}

void CDlgStreams::onBrowse()
{
    takeValues();
    BrowseForFolder(m_prompts, this, LoadStr(TextId::PickFolder), m_pathValue);
    m_path->setText(m_pathValue);
}

void CDlgStreams::reject()
{
    if (m_busy) {
        // Answering yes only sets m_stop; the window stays open until a scan callback sees the
        // flag and onStart finishes.
        if (m_prompts.AskYesNo(this, LoadStr(TextId::CancelQuestion)) == YesNo::Yes)
            m_stop = true;
        return;
    }
    saveSettings();
    QDialog::reject();
}

void CDlgStreams::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar during a scan is refused and handled like Cancel.
    if (m_busy) {
        event->ignore();
        reject();
        return;
    }
    // QDialog's closeEvent goes through reject, so settings are saved on this path too.
    QDialog::closeEvent(event);
}

void CDlgStreams::saveSettings()
{
    // Both writes go through one settings object. The placement is taken from the window as it is
    // now, and the two flags are stored as 1 or 0.
    model::CSettings settings = model::AppSettings();
    // Settings are never worth an error message: inputs that cannot be kept are forgotten.
    (void)settings.WritePlacement(model::PlacementWindow::StreamViewer, PlacementOf(*this));
    (void)settings.WriteStreamViewer({m_pathValue, m_subDirsValue ? 1 : 0, m_onlyStreamsValue ? 1 : 0});
}
