#pragma once

#include <QString>

namespace platform {

// The path of the local socket named `name` that one program instance of the user's desktop
// session listens on: in $XDG_RUNTIME_DIR, which only the user can enter, else in the
// temporary folder with the user id in the name. The session's display is part of the name,
// so that two sessions of one user each have their own.
QString SessionSocketPath(const QString &name);

} // namespace platform
