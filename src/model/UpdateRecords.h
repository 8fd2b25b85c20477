#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

namespace model {

// The records the program and its update program exchange over their local socket. Each
// message is the kind (32 bits, little-endian), the length of its data (32 bits, little-endian)
// and the data.
enum class UpdateMessageKind : quint32 {
    Start = 1,         // program -> update program: the start record
    DeleteProgram = 2, // update program -> program: delete this path, the update program has ended
    CloseProgram = 3,  // update program -> program: end, so that the program can be replaced
};

inline constexpr int UpdateStartRecordSize = 2364;
// Longer messages are no message of the update program; the connection is dropped.
inline constexpr int UpdateMessageMaxData = 64 * 1024;

// The texts of the start record, each in a zero-filled UTF-16LE field of fixed size, cut to
// leave room for its terminating zero.
struct UpdateStartFields {
    QString Title;          // offset 4, 200 bytes
    QString RestartCommand; // offset 204, 520 bytes
    QString Version;        // offset 724, 200 bytes
    QString ProgramName;    // offset 924, 200 bytes
    QString ProgramName2;   // offset 1124, 200 bytes
    QString TempFolder;     // offset 1324, 520 bytes, with a trailing separator
    QString ProgramPath;    // offset 1844, 520 bytes

    friend bool operator==(const UpdateStartFields &, const UpdateStartFields &) = default;
};

QByteArray BuildUpdateStartRecord(const UpdateStartFields &fields);
// None when `record` is not exactly UpdateStartRecordSize bytes long.
std::optional<UpdateStartFields> ParseUpdateStartRecord(const QByteArray &record);

struct UpdateMessage {
    quint32 Kind = 0;
    QByteArray Data;
};

QByteArray FrameUpdateMessage(UpdateMessageKind kind, const QByteArray &data = {});

// Takes the first complete message off the front of `buffer`.
enum class UpdateFrameState { Incomplete, Complete, Oversized };
UpdateFrameState TakeUpdateMessage(QByteArray &buffer, UpdateMessage &message);

// The socket the update program listens on, in the folder it was started from.
QString UpdateSocketPath(const QString &folder);

// The data of a DeleteProgram message: the path, zero-terminated UTF-16LE; and back. The text
// ends at the first zero.
QByteArray PathMessageData(const QString &path);
QString PathFromMessageData(const QByteArray &data);

} // namespace model

Q_DECLARE_METATYPE(model::UpdateStartFields)
