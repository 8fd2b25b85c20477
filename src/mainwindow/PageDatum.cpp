/*
 * Builds the date filter page. Radio buttons in a QButtonGroup whose ids are the group's mode
 * values choose the mode, and four edits bound through m_binder hold the dates and amounts.
 * Coloured labels show how each typed bound will be read, and a sentence explains the filter. The
 * constructor must create, lay out and connect the controls before ShowValues runs. Typing
 * refreshes the readings; leaving a field takes the values and checks that field, and TakeValues
 * checks only the enabled fields of the current mode. m_today comes from the clock at construction
 * and again each time the page is shown.
 */
#include "mainwindow/PageDatum.h"

#include "engine/TimeFormat.h"
#include "mainwindow/PageDatumTexts.h"
#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "model/DateTimeText.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ui {

namespace {

using Group = model::CPageDatum;

const QColor kNoteColour(0, 128, 0);
const QColor kReadingColour(0, 0, 200);
// Fixed width in pixels of the days and hours edits.
constexpr int kAmountWidth = 60;
// Minimum width of the date edits, also the minimum width of the reading column.
constexpr int kDateWidth = 150;

} // namespace

// An empty clock falls back to QDateTime::currentDateTime. m_today can call m_clock because
// m_clock is declared before it and is therefore initialized first.
CPageDatum::CPageDatum(const PageEnvironment &environment, Clock clock)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Datum), PageNoteWholePage())
    , m_binder([this]() -> Group & { return group(); })
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
    , m_today(m_clock())
{
    // layOut places the controls made here and finds the two unkept notes by their ids, so it must
    // follow.
    createControls();
    layOut();
    connectReactions();
    ShowValues();
}

Group &CPageDatum::group() const
{
    return Project().Datum;
}

QLabel *CPageDatum::newNote(int controlId, const char *name, const QColor &colour)
{
    // The colour is set as the label's WindowText in its palette, so only this label changes.
    auto *label = Tag(new QLabel(ControlText(controlId), this), controlId, name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void CPageDatum::createControls()
{
    m_modes = new QButtonGroup(this);
    // Each button's id equals its mode constant, so checkedId() converts straight into
    // DateFilterMode and button(mode) leads back.
    m_modes->addButton(NewRadioButton(ControlId::NoDateFilter, "NoDateFilter"), Group::NoDateFilter);
    m_modes->addButton(NewRadioButton(ControlId::AbsoluteRange, "AbsoluteRange"), Group::AbsoluteRange);
    m_modes->addButton(NewRadioButton(ControlId::RelativeToStart, "RelativeToStart"), Group::RelativeToStart);
    m_from = NewOptionEdit(m_binder, &Group::DateFromText);
    m_to = NewOptionEdit(m_binder, &Group::DateToText);
    m_days = NewOptionEdit(m_binder, &Group::RelativeDays, PageText::DaysTip);
    m_hours = NewOptionEdit(m_binder, &Group::RelativeHours);
    // Not bound to the group; showControls fills it from m_today.
    m_todayField = Tag(new QLineEdit(this), ControlId::Today, "Today");
    m_todayField->setReadOnly(true);
    for (QLineEdit *date : {m_from, m_to, m_todayField})
        date->setMinimumWidth(kDateWidth);
    for (QLineEdit *amount : {m_days, m_hours})
        amount->setFixedWidth(kAmountWidth);
    m_fromText = newNote(ControlId::DateFromReading, "DateFromReading", kReadingColour);
    m_toText = newNote(ControlId::DateToReading, "DateToReading", kReadingColour);
    m_relativeText = newNote(ControlId::RelativeReading, "RelativeReading", kReadingColour);
    m_explanation = newNote(ControlId::Explanation, "Explanation", kReadingColour);
    m_explanation->setWordWrap(true);
    // These two notes are not kept in members; layOut fetches them with Control(id).
    newNote(ControlId::AbsoluteNote, "AbsoluteNote", kNoteColour)->setWordWrap(true);
    newNote(ControlId::RelativeNote, "RelativeNote", kNoteColour)->setWordWrap(true);
}

void CPageDatum::layOut()
{
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(m_days);
    amounts->addSpacing(12);
    amounts->addWidget(NewLabel(LabelId::Hours, "HoursLabel"));
    amounts->addSpacing(6);
    amounts->addWidget(m_hours);
    amounts->addStretch(1);

    // Columns are radio button, label, field and reading; column 3 takes the extra width.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(m_modes->button(Group::NoDateFilter), 0, 0);
    grid->addWidget(NewLabel(LabelId::Today, "TodayLabel"), 0, 1);
    grid->addWidget(m_todayField, 0, 2);
    grid->addWidget(m_modes->button(Group::AbsoluteRange), 1, 0);
    grid->addWidget(NewLabel(LabelId::DateFrom, "DateFromLabel"), 1, 1);
    grid->addWidget(m_from, 1, 2);
    grid->addWidget(m_fromText, 1, 3);
    grid->addWidget(NewLabel(LabelId::DateTo, "DateToLabel"), 2, 1);
    grid->addWidget(m_to, 2, 2);
    grid->addWidget(m_toText, 2, 3);
    // The note spans columns 1 to 3 under the absolute range rows.
    grid->addWidget(Control(ControlId::AbsoluteNote), 3, 1, 1, 3);
    grid->addWidget(m_modes->button(Group::RelativeToStart), 4, 0);
    grid->addWidget(NewLabel(LabelId::Days, "DaysLabel"), 4, 1);
    grid->addLayout(amounts, 4, 2);
    grid->addWidget(m_relativeText, 4, 3);
    grid->addWidget(Control(ControlId::RelativeNote), 5, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, kDateWidth);
    PageLayout().addLayout(grid);
    PageLayout().addWidget(m_explanation);
    PageLayout().addStretch(1);
}

void CPageDatum::connectReactions()
{
    connect(m_modes, &QButtonGroup::idClicked, this, [this] {
        // The fields of the mode left behind are emptied, so none of them is refused here.
        takeWithoutCheck();
        MarkModified();
        // Empties the texts of the modes not chosen and enables the chosen mode's fields, as the
        // header describes.
        ApplyModeRules();
    });
    for (QLineEdit *edit : {m_from, m_to, m_days, m_hours}) {
        // textChanged also fires when ShowAll sets a text, so the readings follow loaded values as
        // well as typing.
        connect(edit, &QLineEdit::textChanged, this, &CPageDatum::refreshTexts);
        // A typed date is part of the project; without the mark it would be lost without the
        // save question when the project is closed.
        connect(edit, &QLineEdit::textEdited, this, [this] { MarkModified(); });
        WhenLeft(*edit, [this, edit] {
            // Values are taken without checking, so the group holds the typed text even when the
            // check below refuses this field.
            takeWithoutCheck();
            checkField(*edit);
        });
    }
}

void CPageDatum::ShowValues()
{
    ApplyModeRules();
}

bool CPageDatum::TakeValues()
{
    takeWithoutCheck();
    // The mode is read after the take, so a click just made counts.
    const qint32 mode = group().DateFilterMode;
    if (mode == Group::AbsoluteRange)
        return checkField(*m_from) && checkField(*m_to);
    if (mode == Group::RelativeToStart)
        return checkField(*m_days) && checkField(*m_hours);
    return true;
}

void CPageDatum::takeWithoutCheck()
{
    m_binder.TakeAll();
    // checkedId() is -1 when no button is checked, as for an unknown mode loaded from a file; the
    // group's mode is then left as it is.
    if (m_modes->checkedId() >= 0)
        group().DateFilterMode = m_modes->checkedId();
}

// A filter that cannot be read would filter nothing: every file would be copied, and with
// "delete sources" deleted at its source. So such a text is refused where it is typed.
bool CPageDatum::checkField(QLineEdit &edit)
{
    // Disabled fields belong to another mode and are emptied, so they are never refused.
    if (!edit.isEnabled())
        return true;
    const QString text = edit.text();
    if (&edit == m_from || &edit == m_to) {
        if (model::IsUsableDateText(text))
            return true;
        // The message names the field by its label text and quotes the typed text.
        const int label = &edit == m_from ? LabelId::DateFrom : LabelId::DateTo;
        RefuseField(edit, FormatStr(TextId::DateNotUsable, {ControlText(label), text}));
        return false;
    }
    const bool days = &edit == m_days;
    // The same maximum is used to parse and in the message.
    const int maximum = days ? model::kMaxRelativeDays : model::kMaxRelativeHours;
    if (model::ParseRelativeAmount(text, maximum))
        return true;
    RefuseField(edit, FormatStr(TextId::AmountNotUsable,
                                {ControlText(days ? LabelId::Days : LabelId::Hours), text, qint64(maximum)}));
    return false;
}

void CPageDatum::ApplyModeRules()
{
    // The model's rule runs first; showControls then shows the emptied texts before the fields are
    // enabled.
    group().ApplyModeRules();
    showControls();
    const qint32 mode = group().DateFilterMode;
    m_from->setEnabled(mode == Group::AbsoluteRange);
    m_to->setEnabled(mode == Group::AbsoluteRange);
    m_days->setEnabled(mode == Group::RelativeToStart);
    m_hours->setEnabled(mode == Group::RelativeToStart);
    refreshTexts();
}

void CPageDatum::showEvent(QShowEvent *event)
{
    // Taken again on every show, so the relative reading is measured from when the page was last
    // opened.
    m_today = m_clock();
    showControls();
    refreshTexts();
    CBasisPage::showEvent(event);
}

void CPageDatum::showControls()
{
    m_binder.ShowAll();
    m_todayField->setText(FormatDateTime(LoadStr(PageText::DateTimeFormat), m_today));
    QAbstractButton *mode = m_modes->button(group().DateFilterMode);
    if (mode) {
        // The button's signals are blocked while it is checked from the model.
        const QSignalBlocker blocker(mode);
        mode->setChecked(true);
        return;
    }
    // A mode a project file holds but no button stands for: no button is shown checked.
    m_modes->setExclusive(false);
    for (QAbstractButton *button : m_modes->buttons())
        button->setChecked(false);
    m_modes->setExclusive(true);
}

void CPageDatum::refreshTexts()
{
    m_fromText->setText(DateBoundText(group().DateFromText));
    m_toText->setText(DateBoundText(group().DateToText));
    m_relativeText->setText(RelativeBoundText(group().RelativeDays, group().RelativeHours, m_today));
    m_explanation->setText(DateFilterExplanation(group()));
}

} // namespace ui
