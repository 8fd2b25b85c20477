#pragma once

#include <QByteArray>
#include <QString>

namespace cli {

// The text of a record file as a terminal or a pipe reads it: UTF-8 with LF line ends.
// CR LF becomes LF. A CR without its LF is shown by its control picture (U+240D): printed raw
// it would move a terminal's cursor back and hide the start of the line, and as LF it would
// split one record into two lines. NUL, which only a damaged file holds, is shown as U+2400.
// Bytes of file names that are not UTF-8, which the record files keep as escaped code units,
// come out as the very bytes of the name, so the name can be passed to other programs.
QByteArray RecordTextOutput(const QString &text);

} // namespace cli
