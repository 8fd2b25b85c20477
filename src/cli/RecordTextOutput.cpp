#include "cli/RecordTextOutput.h"

#include "platform/FileName.h"

namespace cli {

QByteArray RecordTextOutput(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', QChar(0x240D));
    lines.replace(QChar(0), QChar(0x2400));
    // The file-name encoding is the one that turns the escaped name bytes back into bytes.
    return platform::EncodeFileName(lines);
}

} // namespace cli
