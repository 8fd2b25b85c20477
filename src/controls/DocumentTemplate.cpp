#include "controls/DocumentTemplate.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

namespace DocumentTemplate {

namespace {

QString field(int index)
{
    // Lines are separated by LF; section() returns an empty string for a line past the end.
    return LoadStr(TextId::DocumentTemplate).section(u'\n', index, index);
}

} // namespace

QString AppName()
{
    return field(0);
}

QString FileFilter()
{
    return field(3);
}

QString DefaultExtension()
{
    return field(4);
}

} // namespace DocumentTemplate
