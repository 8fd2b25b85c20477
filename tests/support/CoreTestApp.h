#pragma once

class QCoreApplication;

// The one QCoreApplication of a test program without widgets, created on first use and kept
// until the end of the process. D-Bus connections and threads with event loops need it.
QCoreApplication &CoreTestApp();
