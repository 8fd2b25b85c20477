/*
 * Gives the option pages their shared frame: a scrollable content widget with the title on top,
 * and controls tagged with a number and an object name and found again by that number. It also
 * holds the checks and prompts around file fields and number fields. TakeNumber validates a number
 * and on failure reports through RefuseField, while WhenLeft runs a page's check when the user
 * leaves a field.
 */
#include "mainwindow/PageBasis.h"

#include "controls/CMyStaticTitel.h"
#include "engine/CUtil.h"
#include "mainwindow/PageNumbers.h"
#include "mainwindow/PagePrompts.h"
#include "mainwindow/PageTexts.h"
#include "mainwindow/PageToolTips.h"
#include "model/CProjectData.h"
#include "model/RunParameterBuild.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace ui {

namespace {

// Reports when a field loses the keyboard focus; the page validates the field then.
class FocusLossFilter : public QObject {
public:
    FocusLossFilter(QObject *parent, std::function<void()> onFocusLost)
        : QObject(parent)
        , m_onFocusLost(std::move(onFocusLost))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Switching to another window or opening a menu is no leaving of the field.
        if (event->type() == QEvent::FocusOut) {
            // The call is posted rather than made here, so the check runs after the focus change
            // has finished and never opens a dialog from inside the filter.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(this, m_onFocusLost, Qt::QueuedConnection);
        }
        // The event still reaches the field; the filter only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocusLost;
};

constexpr char kControlIdProperty[] = "controlId";
constexpr int kPageMargin = 8;
constexpr int kPageSpacing = 8;
constexpr int kEllipsisPadding = 20;

} // namespace

CBasisPage::CBasisPage(const PageEnvironment &environment, int captionId, const QString &note)
    : m_environment(environment)
    , m_title(new CMyStaticTitel(this))
{
    setWindowTitle(LoadStr(captionId));
    m_title->SetText(note);
    tag(*m_title, TitleId, "Title", 0);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("PageContent"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    m_layout->setSpacing(kPageSpacing);
    m_layout->addWidget(m_title);
    // In a window narrower than the page the page scrolls, instead of forcing its width on the
    // main window.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area owns the content widget from here on, and with widgetResizable the content
    // stretches to the visible width.
    scroll->setWidget(m_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

QSize CBasisPage::sizeHint() const
{
    const QSize content = m_content->sizeHint();
    // For example, content of 400×300 under a style whose scroll-bar extent is 16 gives a hint of
    // 400×316.
    return {content.width(), content.height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)};
}

QWidget *CBasisPage::Control(int controlId) const
{
    // findChildren searches all descendants, the scroll area and content widget included; a widget
    // without the property reads as number 0.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (ControlId(*child) == controlId)
            return child;
    }
    return nullptr;
}

int CBasisPage::ControlId(const QObject &control)
{
    return control.property(kControlIdProperty).toInt();
}

void CBasisPage::StartRetryRun(const QString &kopierdatei) const
{
    // Without a StartRetryRun in the environment the request is dropped.
    if (m_environment.StartRetryRun)
        m_environment.StartRetryRun(kopierdatei);
}

void CBasisPage::MarkModified() const
{
    m_environment.Project.Modified = true;
}

bool CBasisPage::PickTextFile(QString &path)
{
    const std::optional<QString> chosen = Prompts().PickTextFile(this, path);
    // A cancelled dialog and an empty name both leave path and the modified flag as they were.
    if (!chosen || chosen->isEmpty())
        return false;
    path = model::AppendDefaultExtension(*chosen);
    MarkModified();
    return true;
}

void CBasisPage::ShowFile(const QString &path)
{
    // An empty or absent file is passed over without a message.
    if (path.isEmpty() || !CUtil::PathExists(path))
        return;
    Prompts().ShowFile(this, path);
}

std::optional<qint64> CBasisPage::TakeNumber(QLineEdit &edit, qint64 minimum, qint64 maximum, int labelId)
{
    const std::optional<qint64> value = ParseWholeNumber(edit.text());
    // For example, with minimum 1 and maximum 99, "150" parses but lies out of range and gives
    // NumberOutOfRange with the label, 1 and 99, while "abc" does not parse and gives NotANumber
    // with the label alone.
    if (value && *value >= minimum && *value <= maximum)
        return value;
    const QString label = ControlText(labelId);
    RefuseField(edit, value ? FormatStr(PageText::NumberOutOfRange, {label, minimum, maximum})
                            : FormatStr(PageText::NotANumber, {label}));
    return std::nullopt;
}

void CBasisPage::RefuseField(QLineEdit &edit, const QString &message)
{
    // A second refusal while a warning is shown is dropped, not queued.
    if (m_reporting)
        return;
    m_reporting = true;
    bringToFront();
    Prompts().ShowWarning(this, message);
    // Focus and selection come after the warning closes, so the user can type over the refused
    // text at once.
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    m_reporting = false;
}

void CBasisPage::WhenLeft(QLineEdit &edit, std::function<void()> onLeft)
{
    // The filter is a child of the edit and is deleted with it; each call installs a further
    // filter, and every installed callback runs when the field is left.
    edit.installEventFilter(new FocusLossFilter(&edit, std::move(onLeft)));
}

// A value is often refused while another tab is shown (a run start, a save): the page with the
// field comes to the front, so that the message and the focus point at something visible.
void CBasisPage::bringToFront()
{
    // The nearest QTabWidget ancestor is used; a page outside any tab widget stays as it is.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(ancestor)) {
            tabs->setCurrentWidget(this);
            return;
        }
    }
}

void CBasisPage::tag(QWidget &control, int controlId, const char *name, int tipId)
{
    control.setProperty(kControlIdProperty, controlId);
    control.setObjectName(QString::fromLatin1(name));
    // Outside this range no tip is set, whatever tipId is.
    if (controlId >= FirstTipId && controlId <= LastTipId)
        SetControlToolTip(control, tipId);
}

// A caption with CR LF line ends (the three-line check box of the page "Option") keeps its
// breaks as a button shows them.
QCheckBox *CBasisPage::NewCheckBox(int controlId, const char *name)
{
    QString caption = ControlText(controlId);
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Tag(new QCheckBox(caption, this), controlId, name);
}

QRadioButton *CBasisPage::NewRadioButton(int controlId, const char *name)
{
    return Tag(new QRadioButton(ControlText(controlId), this), controlId, name);
}

// A "..." button stays as narrow as its text; the style would widen it like any other button.
QPushButton *CBasisPage::NewButton(int controlId, const char *name)
{
    auto *button = new QPushButton(ControlText(controlId), this);
    button->setAutoDefault(false);
    // Only a caption of exactly "..." is narrowed, to its text width plus 20 pixels.
    if (button->text() == QStringLiteral("..."))
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + kEllipsisPadding);
    return Tag(button, controlId, name);
}

QLineEdit *CBasisPage::NewLineEdit(int controlId, const char *name, int tipId)
{
    return Tag(new QLineEdit(this), controlId, name, tipId);
}

QLabel *CBasisPage::NewLabel(int labelId, const char *name)
{
    return Tag(new QLabel(ControlText(labelId), this), labelId, name);
}

QGroupBox *CBasisPage::NewGroupBox(int labelId, const char *name)
{
    return Tag(new QGroupBox(ControlText(labelId), this), labelId, name);
}

} // namespace ui
