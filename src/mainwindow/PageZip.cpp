/*
 * Builds the compression page: boxes for compressing, verifying and pattern exclusion, the pattern
 * edit, and two size edits with coloured labels that show each size as a readable amount.
 * ShowValues carries values from the project's Zip group to the controls. TakeValues carries them
 * back; it checks both sizes against the group's ranges before the binder takes the rest. Clicks
 * on the two main boxes reapply the group's dependencies and the enabling. Typing in a size edit
 * refreshes its label at once, and leaving the edit validates it.
 */
#include "mainwindow/PageZip.h"

#include "engine/CUtil.h"
#include "mainwindow/PageNumbers.h"
#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ui {

namespace {

using Group = model::CPageZip;

// The maximum edit holds megabytes, and this factor gives its label a byte count: 5 becomes
// 5242880.
constexpr qint64 kBytesPerMegabyte = 1024 * 1024;
constexpr int kSizeWidth = 80;
const QColor kSizeColour(0, 0, 200);

} // namespace

CPageZip::CPageZip(const PageEnvironment &environment)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Zip), PageNoteWholePage())
    , m_binder([this]() -> Group & { return group(); })
{
    createControls();
    layOut();
    connectReactions();
    ShowValues();
}

Group &CPageZip::group() const
{
    return Project().Zip;
}

void CPageZip::createControls()
{
    NewOptionBox(m_binder, &Group::CompressFiles);
    NewOptionBox(m_binder, &Group::VerifyCompressed);
    NewOptionBox(m_binder, &Group::CompressExcludeEnabled);
    m_patterns = NewOptionEdit(m_binder, &Group::CompressExcludePatterns);
    m_minSize = NewOptionEdit(m_binder, &Group::CompressMinSize);
    m_maxSize = NewOptionEdit(m_binder, &Group::CompressMaxSizeMB);
    for (QLineEdit *size : {m_minSize, m_maxSize}) {
        size->setFixedWidth(kSizeWidth);
        size->setAlignment(Qt::AlignRight);
    }
    m_minSizeText = Tag(new QLabel(this), ControlId::CompressMinSizeText, "CompressMinSizeText");
    m_maxSizeText = Tag(new QLabel(this), ControlId::CompressMaxSizeText, "CompressMaxSizeText");
    // Setting WindowText in each label's own palette tints only these two labels, so the computed
    // sizes stand apart from the fixed texts.
    for (QLabel *text : {m_minSizeText, m_maxSizeText}) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, kSizeColour);
        text->setPalette(palette);
    }
}

QGroupBox *CPageZip::sizeGroup()
{
    QGroupBox *box = NewGroupBox(LabelId::SizeBounds, "SizeGroup");
    auto *grid = new QGridLayout(box);
    grid->addWidget(NewLabel(LabelId::MinSize, "MinSizeLabel"), 0, 0);
    grid->addWidget(m_minSize, 0, 1);
    grid->addWidget(NewLabel(LabelId::MinSizeUnit, "MinSizeUnit"), 0, 2);
    grid->addWidget(m_minSizeText, 0, 3);
    grid->addWidget(NewLabel(LabelId::MaxSize, "MaxSizeLabel"), 1, 0);
    grid->addWidget(m_maxSize, 1, 1);
    grid->addWidget(NewLabel(LabelId::MaxSizeUnit, "MaxSizeUnit"), 1, 2);
    grid->addWidget(m_maxSizeText, 1, 3);
    // Column 3 holds the size texts; it takes the spare width and keeps room for them even while
    // they are empty. Row 2 absorbs spare height, so both rows stay at the top of the box.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, kSizeWidth);
    grid->setRowStretch(2, 1);
    return box;
}

void CPageZip::layOut()
{
    QGroupBox *patterns = NewGroupBox(LabelId::FilePatterns, "PatternGroup");
    auto *patternLayout = new QVBoxLayout(patterns);
    patternLayout->addWidget(Control(ControlId::CompressExcludeEnabled));
    patternLayout->addWidget(m_patterns);
    patternLayout->addStretch(1);

    auto *groups = new QHBoxLayout;
    groups->addWidget(patterns, 1);
    groups->addWidget(sizeGroup(), 1);
    PageLayout().addWidget(Control(ControlId::CompressFiles));
    PageLayout().addWidget(Control(ControlId::VerifyCompressed));
    PageLayout().addLayout(groups);
    PageLayout().addStretch(1);
}

void CPageZip::connectReactions()
{
    // Both boxes change what is enabled, so a click also reapplies the rules. When the values
    // cannot be taken, the controls stay as they were.
    for (int id : {ControlId::CompressExcludeEnabled, ControlId::CompressFiles}) {
        connect(static_cast<QCheckBox *>(Control(id)), &QCheckBox::clicked, this, [this] {
            MarkModified();
            ApplyEnablingRules();
        });
    }
    connect(static_cast<QCheckBox *>(Control(ControlId::VerifyCompressed)), &QCheckBox::clicked, this, [this] { MarkModified(); });
    connect(m_patterns, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    for (QLineEdit *size : {m_minSize, m_maxSize}) {
        connect(size, &QLineEdit::textChanged, this, [this] {
            MarkModified();
            refreshSizeTexts();
        });
        // Validation waits until the focus leaves the edit, so partial input is not refused on
        // every keystroke.
        WhenLeft(*size, [this] { onSizeFieldLeft(); });
    }
}

// A reset or a loaded record: the values shown as they are, then the dependencies. Nothing is
// validated here, so a value outside its range stays visible until a run start refuses it.
void CPageZip::ShowValues()
{
    group().ApplyDependencies();
    showControls();
    enableDependents();
}

bool CPageZip::TakeValues()
{
    // Both sizes are checked before either is stored, so a refused maximum leaves the minimum in
    // the group unchanged as well. The binder takes the other values only after both checks pass.
    const std::optional<qint64> minimum = TakeNumber(*m_minSize, 0, Group::MaxCompressMinSize, LabelId::MinSize);
    if (!minimum)
        return false;
    const std::optional<qint64> maximum =
        TakeNumber(*m_maxSize, Group::MinCompressMaxSizeMB, Group::MaxCompressMaxSizeMB, LabelId::MaxSize);
    if (!maximum)
        return false;
    group().CompressMinSize = quint32(*minimum);
    group().CompressMaxSizeMB = quint32(*maximum);
    m_binder.TakeAll();
    return true;
}

bool CPageZip::ApplyEnablingRules()
{
    if (!TakeValues())
        return false;
    group().ApplyDependencies();
    showControls();
    enableDependents();
    return true;
}

void CPageZip::showControls()
{
    m_binder.ShowAll();
    // The blockers keep the setText calls from firing textChanged, which would mark the project
    // modified on a mere redisplay. The labels are refreshed explicitly below instead.
    const QSignalBlocker minBlocker(m_minSize);
    const QSignalBlocker maxBlocker(m_maxSize);
    m_minSize->setText(QString::number(group().CompressMinSize));
    m_maxSize->setText(QString::number(group().CompressMaxSizeMB));
    refreshSizeTexts();
}

void CPageZip::enableDependents()
{
    // The pattern edit follows the exclusion box, while the exclusion box and the other dependents
    // follow compression.
    const bool compress = group().CompressFiles != 0;
    m_patterns->setEnabled(group().CompressExcludeEnabled != 0);
    for (QWidget *control : {Control(ControlId::VerifyCompressed), Control(ControlId::CompressExcludeEnabled), static_cast<QWidget *>(m_minSize),
                             static_cast<QWidget *>(m_maxSize)})
        control->setEnabled(compress);
}

void CPageZip::refreshSizeTexts()
{
    // The labels read the leading digits of the text as typed, so they follow each keystroke
    // before the value is valid. The megabyte product saturates instead of overflowing.
    m_minSizeText->setText(CUtil::FormatFileSize(ParseLeadingInt64(m_minSize->text())));
    m_maxSizeText->setText(
        CUtil::FormatFileSize(SaturatingMultiply(ParseLeadingInt64(m_maxSize->text()), kBytesPerMegabyte)));
}

void CPageZip::onSizeFieldLeft()
{
    if (TakeValues())
        refreshSizeTexts();
}

} // namespace ui
