#include "engine/RightsCopy.h"

#include "engine/CUtil.h"
#include "platform/FileSystem.h"
#include "platform/Security.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace rights {

namespace {

// The error text without its own line end, so that an entry ends with one line break only.
QString ErrorText(int code)
{
    QString text = CUtil::GetErrorText(code);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// Every line break of a log entry becomes "\r\n", also one the system's error text already
// brought as "\r\n", which must not turn into "\r\r\n".
QString Entry(const QString &text)
{
    QString entry = text;
    entry.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    entry.replace(u'\n', QStringLiteral("\r\n"));
    return entry + QStringLiteral("\r\n");
}

RightsCopyResult Finish(RightsOutcome outcome, QString log, const QString &lastEntry)
{
    log += Entry(lastEntry) + QStringLiteral("\r\n");
    return {outcome, log};
}

} // namespace

bool MayCopyRights(const QString &source, const QString &target)
{
    return CUtil::PathExists(source) && target.size() >= 2;
}

RightsCopyResult CopyDirectoryRights(const QString &source, const QString &target)
{
    QString log;
    if (!CUtil::PathExists(target)) {
        if (const platform::Result<> created = platform::CreateDirectoryTree(target); !created)
            return Finish(RightsOutcome::TargetNotCreated, log,
                          FormatStr(TextId::TargetNotCreated, {target, ErrorText(created.error().Code)}));
        log += Entry(LoadStr(TextId::TargetCreated));
    }
    const platform::Result<platform::SecurityDescriptor> descriptor = platform::GetSecurity(source);
    if (!descriptor)
        return Finish(RightsOutcome::SourceUnreadable, log,
                      FormatStr(TextId::SourceRightsUnreadable, {ErrorText(descriptor.error().Code)}));
    if (const platform::Result<> applied = platform::SetSecurity(target, *descriptor); !applied)
        return Finish(RightsOutcome::NotApplied, log,
                      FormatStr(TextId::RightsNotApplied, {ErrorText(applied.error().Code)}));
    return Finish(RightsOutcome::Copied, log, LoadStr(TextId::RightsCopied));
}

} // namespace rights
