/*
 * Provides the About dialog and two small widgets. CMyMsgEdit turns double clicks into a signal.
 * CMyLinkButton is a flat button that opens a URL and turns purple once used. The constructor
 * builds a version-and-build row, three read-only path rows for settings, project and temporary
 * folder, and a bottom row with the administrator status, optional mail and web links and OK.
 * Double clicks on the settings and temporary rows act through IUserPrompts. The accessors read
 * back the shown texts.
 */
#include "mainwindow/CAboutDlg.h"

#include "controls/UserPrompts.h"
#include "engine/CUtil.h"
#include "engine/SettingsAccessor.h"
#include "engine/SummaryLines.h"
#include "mainwindow/AppIcons.h"
#include "mainwindow/PageUserPrompts.h"
#include "platform/UserInfo.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

} // namespace

void CMyMsgEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal is emitted before the base class handles the event.
    emit DoubleClicked();
    QLineEdit::mouseDoubleClickEvent(event);
}

CMyLinkButton::CMyLinkButton(const QString &text, const QUrl &url, const QString &tip, QWidget *parent)
    : QPushButton(text, parent)
    , m_url(url)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setStyleSheet(QStringLiteral("color: #0000FF; text-decoration: underline;"));
    // Every click, including repeated ones, opens the URL again.
    connect(this, &QPushButton::clicked, this, &CMyLinkButton::Open);
}

void CMyLinkButton::Open()
{
    // The wait cursor is shown only while openUrl runs and is restored as soon as it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(m_url);
    QApplication::restoreOverrideCursor();
    m_visited = true;
    // The whole style sheet is replaced, so the underline has to be stated again along with the
    // new colour.
    setStyleSheet(QStringLiteral("color: #800080; text-decoration: underline;"));
}

AboutLinks BuiltAboutLinks()
{
    QString webPage = QStringLiteral(ZELVARON_HOMEPAGE_URL);
    if (!webPage.isEmpty() && QUrl(webPage).scheme().isEmpty()) {
        const QString folder = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(webPage));
        webPage = QUrl::fromLocalFile(folder + u'/').toString();
    }
    return {QStringLiteral(ZELVARON_CONTACT_MAIL), webPage};
}

QUrl MailLink(const QString &address)
{
    QUrl url;
    // The address becomes the path of a mailto URL, and the subject and body are added as query
    // items that QUrlQuery encodes.
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), LoadStr(TextId::AboutMailSubject));
    query.addQueryItem(QStringLiteral("body"), LoadStr(TextId::AboutMailBody));
    url.setQuery(query);
    return url;
}

QString BuildDescription()
{
#ifdef NDEBUG
    // NDEBUG picks the build kind at compile time; the static and Unicode texts are always
    // appended after it.
    const int kind = TextId::BuildRelease;
#else
    const int kind = TextId::BuildDebug;
#endif
    return LoadStr(kind) + LoadStr(TextId::BuildStatic) + LoadStr(TextId::BuildUnicode);
}

CAboutDlg::CAboutDlg(IUserPrompts &prompts, const QString &projectPath, const AboutLinks &links, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(LoadStr(TextId::AboutCaption));

    auto *icon = new QLabel(this);
    icon->setPixmap(AppIcons::Get(AppIcons::Id::App).pixmap(kIconSize, kIconSize));
    auto *versionLabel = new QLabel(LoadStr(TextId::AboutVersionLabel), this);
    m_version = new QLabel(ProgramVersionText(), this);
    m_version->setObjectName(QStringLiteral("AboutVersion"));
    m_build = new QLabel(BuildDescription(), this);
    m_build->setObjectName(QStringLiteral("AboutBuild"));
    // The stretch before this label pushes the right-aligned build text to the dialog's right
    // edge.
    m_build->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(versionLabel);
    top->addWidget(m_version);
    top->addStretch(1);
    top->addWidget(m_build);

    auto *grid = new QGridLayout;
    m_settings = addPathRow(*grid, 0, TextId::AboutSettingsLabel, QStringLiteral("AboutSettings"), SettingsFilePath());
    // The project row has no double-click handler; only the settings and temporary rows are
    // connected.
    m_project = addPathRow(*grid, 1, TextId::AboutProjectLabel, QStringLiteral("AboutProject"), projectPath);
    m_temp = addPathRow(*grid, 2, TextId::AboutTempLabel, QStringLiteral("AboutTemp"), CUtil::GetTempDirectory());
    connect(m_settings, &CMyMsgEdit::DoubleClicked, this, &CAboutDlg::OnSettingsDoubleClicked);
    connect(m_temp, &CMyMsgEdit::DoubleClicked, this, &CAboutDlg::OnTempDirectoryDoubleClicked);

    // Administrator status is read once, when the dialog is built.
    m_admin = new QLabel(LoadStr(platform::IsUserAdmin() ? TextId::UserIsAdministrator : TextId::UserIsNoAdministrator), this);
    m_admin->setObjectName(QStringLiteral("AboutAdmin"));
    m_admin->setStyleSheet(QStringLiteral("color: rgb(0, 0, 200); background: transparent;"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_admin);
    bottom->addStretch(1);
    // Each link button exists only when its text is non-empty; the mail tooltip repeats the
    // address.
    if (!links.Mail.isEmpty()) {
        auto *mail = new CMyLinkButton(links.Mail, MailLink(links.Mail),
                                       FormatStr(TextId::AboutMailTip, {links.Mail}), this);
        mail->setObjectName(QStringLiteral("AboutMail"));
        bottom->addWidget(mail);
    }
    if (!links.WebPage.isEmpty()) {
        auto *web = new CMyLinkButton(links.WebPage, QUrl(links.WebPage), LoadStr(TextId::AboutWebTip), this);
        web->setObjectName(QStringLiteral("AboutWeb"));
        bottom->addWidget(web);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the only button, and it accepts the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    setMinimumWidth(600);
}

CMyMsgEdit *CAboutDlg::addPathRow(QGridLayout &grid, int row, int labelId, const QString &objectName, const QString &path)
{
    // The edit and its label are parented to the dialog, which owns them. Labels go in column 0
    // and paths in column 1.
    auto *edit = new CMyMsgEdit(path, this);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    grid.addWidget(new QLabel(LoadStr(labelId), this), row, 0);
    grid.addWidget(edit, row, 1);
    return edit;
}

// These accessors read the widgets' current texts, so they return exactly what the dialog shows.
QString CAboutDlg::Version() const { return m_version->text(); }
QString CAboutDlg::BuildText() const { return m_build->text(); }
QString CAboutDlg::SettingsPath() const { return m_settings->text(); }
QString CAboutDlg::ProjectPath() const { return m_project->text(); }
QString CAboutDlg::TempDirectory() const { return m_temp->text(); }
QString CAboutDlg::AdminText() const { return m_admin->text(); }

void CAboutDlg::OnSettingsDoubleClicked()
{
    // The viewer shows nothing for a file that does not exist, and reports one it cannot read.
    ui::CUserPagePrompts(m_prompts).ShowFile(this, SettingsPath());
}

void CAboutDlg::OnTempDirectoryDoubleClicked()
{
    const QString path = TempDirectory();
    // If the temporary folder does not exist, a double click does nothing.
    if (CUtil::PathExists(path))
        m_prompts.OpenFolder(path);
}
