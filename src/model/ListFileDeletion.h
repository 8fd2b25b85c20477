#pragma once

#include <QByteArrayView>
#include <QString>

// The list files a project names (copied list, Kopierdatei, skipped list) are deleted at the
// start of a run and when a project closes. A project may come from anywhere, so only a file
// that reads as a record file of this program is deleted; anything else stays.

// Whether `prefix`, the first bytes of a file, reads as a record file: empty, or UTF-16LE
// (an optional FF FE first) of even length without NUL code units and with at least one
// CR LF (0D 00 0A 00). `wholeFile` says the prefix is the whole file, which must then end
// with CR LF.
bool LooksLikeRecordFile(QByteArrayView prefix, bool wholeFile);

enum class ListFileDeletion {
    Deleted,
    Missing,        // nothing by that name
    NotARecordFile, // a link, directory, FIFO, device or a file of other content: kept
    Failed,         // a record file that could not be removed; LastError tells why
};

// Deletes the list file `path` when it is a regular file (not a symbolic link) whose first
// 64 KiB read as a record file. Never waits on a FIFO.
ListFileDeletion DeleteListFile(const QString &path);
