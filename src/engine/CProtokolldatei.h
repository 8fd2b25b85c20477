#pragma once

#include "platform/Result.h"
#include "platform/TempFile.h"

#include <QByteArray>
#include <QString>

// A record file of one job (log, copied list, Kopierdatei, skipped list). Lines go into a
// private temporary file; at the end of the job the whole block is appended to the final
// file at once, so jobs running side by side never interleave their lines there.
// One object belongs to one thread at a time; only AppendTo touches shared state.
class CProtokolldatei {
public:
    CProtokolldatei() = default;
    ~CProtokolldatei();
    CProtokolldatei(const CProtokolldatei &) = delete;
    CProtokolldatei &operator=(const CProtokolldatei &) = delete;

    // Creates and attaches a new empty temporary file in the program's temporary directory.
    // When it cannot be made, the error's message says why in German.
    [[nodiscard]] platform::Result<> OpenTemp();
    bool IsOpen() const;
    // Writes `text` as one UTF-16LE line ending in CR LF: trailing line breaks are dropped and
    // inner CR LF pairs become blanks. False when nothing is attached.
    bool WriteLine(const QString &text);
    // Appends the whole temporary file to `finalPath` under the process-wide append lock,
    // brings the final file to the disk and removes the temporary file in every case. A
    // success when nothing is attached; on failure the error's message is the German text.
    [[nodiscard]] platform::Result<> AppendTo(const QString &finalPath);

    // The temporary file's name while it still has one (it loses it right after it is made).
    QString TempPath() const { return m_temp.Path; }

private:
    void flushPending();
    bool readBlock(QByteArray *block);
    void discardTemp();

    platform::TempFile m_temp;
    QByteArray m_pending;
    bool m_tempFull = false;
};

// Appends `block` to the record file `finalPath`, created when missing. A FIFO, socket or
// device is refused without waiting for it. On failure the error's message is the German text.
[[nodiscard]] platform::Result<> AppendRecordBlock(const QString &finalPath, const QByteArray &block);

// The line a record text becomes: trailing CR/LF removed, inner CR LF pairs turned into one
// blank, CR LF appended.
QString RecordLine(const QString &text);
