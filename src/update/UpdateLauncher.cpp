/*
 * Launches the update program from a private copy and talks to it over a local socket. Launch runs
 * three steps in order: a fresh owner-only folder, a copy of the installed program inside it, then
 * a detached start. A failure at any step shows a message and removes whatever was made. Launch
 * then retries, from the event loop, connecting to a socket named from the folder, and writes the
 * framed start record once connected. Answers are parsed from that socket: a close request becomes
 * a signal, and a delete request for this copy starts a background thread that the destructor
 * joins.
 */
#include "update/UpdateLauncher.h"

#include "controls/UserPrompts.h"
#include "engine/SummaryLines.h"
#include "platform/TempFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kFolderTries = 100;

// A timer started just now yields the monotonic clock's current milliseconds, which serve only as
// a folder name.
QString tickCount()
{
    QElapsedTimer clock;
    clock.start();
    return QString::number(clock.msecsSinceReference());
}

} // namespace

QString InstalledUpdateProgram()
{
    // A file beside the executable wins; otherwise the configured path is resolved against the
    // executable's folder and cleaned.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/zelvaron-update");
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZELVARON_UPDATE_PROGRAM)));
}

UpdateLaunchSettings DefaultUpdateLaunchSettings()
{
    UpdateLaunchSettings settings;
    settings.InstalledProgram = InstalledUpdateProgram();
    settings.SystemTemp = platform::SystemTempPath();
    return settings;
}

UpdateLauncher::UpdateLauncher(IUserPrompts &prompts, QWidget *messageParent, UpdateLaunchSettings settings,
                               QObject *parent)
    : QObject(parent)
    , m_prompts(prompts)
    , m_messageParent(messageParent)
    , m_settings(std::move(settings))
{
}

// A deletion still waiting for the update program's file ends before the launcher goes.
UpdateLauncher::~UpdateLauncher()
{
    // The thread lambdas use this to queue their signal, so each thread is joined before the
    // launcher goes. This can block for the whole retry time.
    for (QThread *cleanup : std::as_const(m_cleanups)) {
        cleanup->wait();
        delete cleanup;
    }
}

model::UpdateStartFields UpdateLauncher::ProgramFields(const QString &tempFolder) const
{
    const QString program = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(program).fileName();
    // The first argument is the program itself, so it is dropped and the restart command repeats
    // only the real arguments.
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    // Example: /opt/app/bin/app started with -x y gives "/opt/app/bin/app" -x y; only the program
    // path is quoted. The file name fills both name fields.
    return {LoadStr(TextId::UpdateTitle),
            FormatText(QStringLiteral("\"%s\" %s"), {program, arguments.join(u' ')}),
            ProgramVersionText(),
            name,
            name,
            tempFolder,
            program};
}

bool UpdateLauncher::Launch(const model::UpdateStartFields &fields)
{
    // A socket left from an earlier launch is aborted and dropped, so its late errors no longer
    // match m_socket in onConnectFailed.
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // Short-circuiting keeps the order: no copy without a folder and no start without a copy. Each
    // step reports and cleans up its own failure.
    if (!createTempFolder() || !copyProgram() || !startProgram())
        return false;
    model::UpdateStartFields record = fields;
    // The record carries the folder that was actually created, not the one in the fields passed
    // in.
    record.TempFolder = m_tempFolder;
    m_record = model::FrameUpdateMessage(model::UpdateMessageKind::Start, model::BuildUpdateStartRecord(record));
    m_attempts = 0;
    // Connecting is deferred to the event loop, so Launch returns before the first attempt and
    // callers can connect to the signals first.
    QTimer::singleShot(0, this, &UpdateLauncher::tryConnect);
    return true;
}

// A fresh folder that only this user can enter: a folder that already exists under the chosen
// name may belong to someone else, so the next number is tried instead.
bool UpdateLauncher::createTempFolder()
{
    const QString tick = tickCount();
    // Example: with tick 5123, the names tried are 5123, 5123-1, … up to 5123-99. Mode 0700 makes
    // the folder owner-only; EEXIST moves on to the next name, and any other error stops at once.
    for (int suffix = 0; suffix < kFolderTries; ++suffix) {
        const QString name = suffix == 0 ? tick : tick + u'-' + QString::number(suffix);
        const QString folder = m_settings.SystemTemp + name + u'/';
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0) {
            m_tempFolder = folder;
            return true;
        }
        if (errno != EEXIST) {
            fail(FormatStr(TextId::UpdateCopyFailed, {folder, QString::fromLocal8Bit(std::strerror(errno))}));
            return false;
        }
    }
    // When all 100 names are taken, the message shows the base name with the text for EEXIST.
    fail(FormatStr(TextId::UpdateCopyFailed, {m_settings.SystemTemp + tick, QString::fromLocal8Bit(std::strerror(EEXIST))}));
    return false;
}

bool UpdateLauncher::copyProgram()
{
    // The path is set before any check, so discardCopy can remove a partial copy; the copy keeps
    // the installed file's name.
    m_programCopy = m_tempFolder + QFileInfo(m_settings.InstalledProgram).fileName();
    // isFile is false both for a missing path and for a directory, and both are reported as a
    // missing program.
    if (!QFileInfo(m_settings.InstalledProgram).isFile()) {
        discardCopy();
        fail(FormatStr(TextId::UpdateProgramMissing, {m_settings.InstalledProgram}));
        return false;
    }
    QFile source(m_settings.InstalledProgram);
    if (!source.copy(m_programCopy)
        || !QFile::setPermissions(m_programCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        // The error text is read before discardCopy, because discardCopy clears the paths.
        const QString reason = source.errorString();
        discardCopy();
        fail(FormatStr(TextId::UpdateCopyFailed, {m_programCopy, reason}));
        return false;
    }
    return true;
}

bool UpdateLauncher::startProgram()
{
    // The copy runs detached, with the new folder as its working directory; its process id is
    // stored for ProgramProcessId.
    if (QProcess::startDetached(m_programCopy, {}, m_tempFolder, &m_programProcessId))
        return true;
    discardCopy();
    fail(LoadStr(TextId::UpdateNotPossible));
    return false;
}

void UpdateLauncher::discardCopy()
{
    // The file goes first because rmdir removes only an empty folder. Both paths are then cleared,
    // so the accessors read empty after a failure.
    if (!m_programCopy.isEmpty())
        QFile::remove(m_programCopy);
    if (!m_tempFolder.isEmpty())
        QDir().rmdir(m_tempFolder);
    m_programCopy.clear();
    m_tempFolder.clear();
}

void UpdateLauncher::fail(const QString &text)
{
    m_prompts.ShowMessage(m_messageParent, text, MessageIcon::Stop);
}

void UpdateLauncher::tryConnect()
{
    // Each attempt uses a new socket; the server name is built from this launch's temp folder.
    ++m_attempts;
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::connected, this, &UpdateLauncher::onConnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &UpdateLauncher::onConnectFailed);
    m_socket->connectToServer(model::UpdateSocketPath(m_tempFolder));
}

void UpdateLauncher::onConnectFailed()
{
    QLocalSocket *failed = qobject_cast<QLocalSocket *>(sender());
    // Errors from a replaced socket, or from one that is already connected, are ignored; only a
    // failed connect of the current socket counts.
    if (failed != m_socket || m_socket->state() == QLocalSocket::ConnectedState)
        return;
    m_socket->deleteLater();
    m_socket = nullptr;
    // Example: with the defaults of 100 attempts at 100 ms, the program has about ten seconds to
    // open its socket before UpdateProgramNotFound.
    if (m_attempts >= m_settings.FindAttempts) {
        emit UpdateProgramNotFound();
        return;
    }
    QTimer::singleShot(m_settings.FindIntervalMs, this, &UpdateLauncher::tryConnect);
}

void UpdateLauncher::onConnected()
{
    // The retry handler is detached, so a later error on this connection is not taken for a failed
    // attempt.
    disconnect(m_socket, &QLocalSocket::errorOccurred, this, &UpdateLauncher::onConnectFailed);
    connect(m_socket, &QLocalSocket::readyRead, this, &UpdateLauncher::onReadyRead);
    // The whole framed record is written and flushed; RecordHandedOver means it was handed to the
    // socket, not that the program has read it.
    m_socket->write(m_record);
    m_socket->flush();
    emit RecordHandedOver();
}

void UpdateLauncher::onReadyRead()
{
    // Bytes build up across reads, because a frame may arrive in pieces; the loop keeps taking
    // messages until one is incomplete.
    m_received += m_socket->readAll();
    model::UpdateMessage message;
    for (;;) {
        switch (model::TakeUpdateMessage(m_received, message)) {
        case model::UpdateFrameState::Incomplete:
            return;
        case model::UpdateFrameState::Oversized:
            // An oversized frame drops the buffer and aborts the socket.
            m_received.clear();
            m_socket->abort();
            return;
        case model::UpdateFrameState::Complete:
            handle(message);
            // A slot on CloseRequested may call Launch, which nulls m_socket; reading stops here
            // in that case.
            if (!m_socket)
                return;
            break;
        }
    }
}

void UpdateLauncher::handle(const model::UpdateMessage &message)
{
    switch (static_cast<model::UpdateMessageKind>(message.Kind)) {
    case model::UpdateMessageKind::DeleteProgram: {
        // Only the copy this launcher made is deleted: the update program names a path, and a
        // path of anything else would let it delete any of the user's files.
        const QString path = model::PathFromMessageData(message.Data);
        // A path that no longer exists starts no thread.
        if (!path.isEmpty() && path == m_programCopy && QFileInfo::exists(path))
            cleanUpInBackground(path);
        break;
    }
    case model::UpdateMessageKind::CloseProgram:
        emit CloseRequested();
        break;
    // Any other message kind is ignored.
    default:
        break;
    }
}

void UpdateLauncher::cleanUpInBackground(const QString &path)
{
    // The settings are copied into the thread by value, so a later SetSettings does not affect a
    // cleanup that is already running.
    const QString systemTemp = m_settings.SystemTemp;
    const CleanupRetries retries = m_settings.Cleanup;
    QThread *cleanup = QThread::create([this, path, systemTemp, retries] {
        const bool deleted = DeleteUpdateProgram(path, systemTemp, retries).has_value();
        // The signal is queued to this object, so ProgramCleanedUp is emitted on the launcher's
        // thread, not on the cleanup thread.
        QMetaObject::invokeMethod(this, [this, path, deleted] { emit ProgramCleanedUp(path, deleted); },
                                  Qt::QueuedConnection);
    });
    // The threads are kept until the destructor; a finished one is not removed.
    m_cleanups.append(cleanup);
    cleanup->start();
}
