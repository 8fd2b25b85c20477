/*
 * Reads the lock keys' state from LED class directories: each entry whose name ends in a lock
 * suffix has its brightness file read, and a positive level turns that lock on.
 */
#include "platform/KeyboardLocks.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace {

bool LightIsOn(const QString &deviceDirectory)
{
    QFile brightness(deviceDirectory + QStringLiteral("/brightness"));
    if (!brightness.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // A missing, unreadable or non-numeric brightness file counts as off.
    const int level = brightness.readAll().trimmed().toInt(&ok);
    return ok && level > 0;
}

} // namespace

KeyboardLocks ReadKeyboardLocks(const QString &ledDirectory)
{
    KeyboardLocks locks;
    const QDir leds(ledDirectory);
    for (const QString &name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        bool *lock = nullptr;
        if (name.endsWith(QStringLiteral("::capslock")))
            lock = &locks.CapsLock;
        else if (name.endsWith(QStringLiteral("::numlock")))
            lock = &locks.NumLock;
        else if (name.endsWith(QStringLiteral("::scrolllock")))
            lock = &locks.ScrollLock;
        // Entries without a lock suffix leave lock null, and once a lock is on, further keyboards'
        // lights are not read.
        if (lock && !*lock)
            *lock = LightIsOn(leds.filePath(name));
    }
    return locks;
}

} // namespace platform
