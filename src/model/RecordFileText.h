#pragma once

#include "model/FileError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace model {

// The text of a record file. Record files are UTF-16LE, with or without the byte-order mark
// FF FE. A file that starts with the UTF-8 mark, or that has no zero byte at all (a text a user
// wrote with an ordinary editor), is read as UTF-8 instead; its bytes that are not UTF-8 are
// kept as the escaped code units of undecodable file names (platform/FileName.h), just as a
// UTF-16LE record file holds them.
QString DecodeRecordFile(const QByteArray &bytes);

// Reads the regular file at `path` into `text`; the error when it cannot be opened or read, or
// is no regular file (a pipe or device could block or never end).
std::optional<FileError> ReadRecordFile(const QString &path, QString &text);

} // namespace model
