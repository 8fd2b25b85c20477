// Part of every test program: before the first test, the addresses of the system bus and the
// session bus lead nowhere, so that no test reaches the machine's or the desktop's message bus,
// however the program is started. A test that needs a bus starts a private one
// (support/dbus/PrivateBus.h), which points both addresses at itself while it runs.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kNoMachineBus = [] {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/zelvaron-no-system-bus"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/zelvaron-no-session-bus"));
    return true;
}();

} // namespace
