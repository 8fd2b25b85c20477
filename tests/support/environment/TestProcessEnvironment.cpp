// Part of every test program: before the first test the process gets the environment the tests
// are written for, however the program is started (by CTest, by hand, under a sanitizer stage):
// - the addresses of the system bus and the session bus lead nowhere, so that no test reaches
//   the machine's or the desktop's message bus. A test that needs a bus starts a private one
//   (support/dbus/PrivateBus.h), which points both addresses at itself while it runs;
// - widgets draw off screen, so no test needs a display;
// - one UTF-8 locale, so that file names and texts are converted alike on every machine.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kTestProcessEnvironment = [] {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/zelvaron-no-system-bus"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/zelvaron-no-session-bus"));
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qputenv("LC_ALL", QByteArray("C.UTF-8"));
    return true;
}();

} // namespace
