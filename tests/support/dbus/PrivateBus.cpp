/*
 * Starts a dbus-daemon of the test's own on a socket in a fresh temporary folder and, once the
 * daemon prints its address, points both the system and the session bus variables at it. The
 * destructor kills a daemon that still runs and puts back the values the constructor read. Any
 * failed step returns early, leaving the address empty and the environment as it was, and
 * IsPrivate then reports false.
 */
#include "support/dbus/PrivateBus.h"

#include <QStandardPaths>

namespace {

const char *const kSystemVariable = "DBUS_SYSTEM_BUS_ADDRESS";
const char *const kSessionVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr int kStartWaitMs = 20000;

} // namespace

PrivateBus::PrivateBus()
    : m_oldSystem(qgetenv(kSystemVariable))
    , m_oldSession(qgetenv(kSessionVariable))
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty() || !m_socketDir.isValid())
        return;
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                            QStringLiteral("--address=unix:dir=") + m_socketDir.path(),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(kStartWaitMs))
        return;
    // Waits until a whole line has arrived; the loop also ends when no output comes within the
    // wait, and the read below then yields an empty address.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kStartWaitMs)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        return;
    qputenv(kSystemVariable, m_address.toUtf8());
    qputenv(kSessionVariable, m_address.toUtf8());
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(kStartWaitMs);
    }
    qputenv(kSystemVariable, m_oldSystem);
    qputenv(kSessionVariable, m_oldSession);
}

bool PrivateBus::IsPrivate() const
{
    // The address must contain the temporary socket folder, so an address that does not lead into
    // it never counts as private.
    if (m_address.isEmpty() || !m_address.contains(m_socketDir.path()))
        return false;
    const QByteArray system = qgetenv(kSystemVariable);
    const QByteArray session = qgetenv(kSessionVariable);
    const bool named = system == m_address.toUtf8() && session == m_address.toUtf8();
    const bool machineBus = system.contains("/run/dbus/") || system.contains("/var/run/dbus/");
    const bool desktopBus = !m_oldSession.isEmpty() && session == m_oldSession;
    return named && !machineBus && !desktopBus;
}
