#include "model/DescriptionLines.h"

#include "model/CProjectData.h"
#include "model/CViewData.h"
#include "model/OptionFields.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace model {

namespace {

QString optionLine(int controlId, bool value)
{
    return ControlText(controlId) + QStringLiteral(": ") + YesNoText(value ? 1 : 0);
}

QString patternLine(int controlId, bool enabled, const QString &patterns)
{
    QString line = optionLine(controlId, enabled);
    if (enabled)
        line += QStringLiteral("      [Muster: ") + patterns + u']';
    return line;
}

// A line tells what the run does, so it shows the run parameter, not the project's value: a run
// from a Kopierdatei leaves most options off.
template <class Group> void describe(const Group &group, CViewData &view)
{
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        if (!field.Description)
            continue;
        const bool on = view.*field.RunFlag;
        view.*field.Description = field.Patterns ? patternLine(field.ControlId, on, group.*field.Patterns)
                                                 : optionLine(field.ControlId, on);
    }
}

} // namespace

void BuildDescriptionLines(const CProjectData &project, CViewData &view)
{
    project.ForEachGroup([&view](const auto &group) { describe(group, view); });
    view.CompressSizeText = FormatStr(TextId::CompressSizeRange, {FormatFileSize(view.CompressMinSize),
                                            FormatFileSize(view.CompressMaxSize)});
}

} // namespace model
