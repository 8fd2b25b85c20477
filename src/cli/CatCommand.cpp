#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "cli/RecordTextOutput.h"
#include "cli/Subcommands.h"
#include "engine/CUtil.h"
#include "model/RecordFileText.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>
#include <limits>

namespace cli {

namespace {

QString readFailure(const model::FileError &error)
{
    // A pipe or device is refused as "invalid argument", which would not say why.
    const QString reason = error.ErrorCode == EINVAL ? LoadStr(TextId::NoRegularFile)
                                                     : CUtil::GetErrorText(error.ErrorCode).trimmed();
    return FormatStr(TextId::CannotOpenFile, {error.Path, reason});
}

} // namespace

int CatCommand(const QStringList &arguments)
{
    const std::optional<QStringList> files =
        ParseOperands(QStringLiteral("cat"), arguments, 1, std::numeric_limits<int>::max());
    if (!files)
        return ExitCannotStart;
    // Like cat(1), a file that cannot be read is named and the others are still printed.
    int status = ExitSuccess;
    for (const QString &path : *files) {
        QString text;
        if (const std::optional<model::FileError> error = model::ReadRecordFile(path, text)) {
            PrintText(stderr, readFailure(*error));
            status = ExitCannotStart;
            continue;
        }
        const QByteArray bytes = RecordTextOutput(text);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    }
    return status;
}

} // namespace cli
