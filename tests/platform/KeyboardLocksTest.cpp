/*
 * Checks that ReadKeyboardLocks derives the Caps, Num and Scroll Lock states from a directory of
 * LED entries. AddLight builds each entry as a subdirectory holding a brightness file.
 */
#include "platform/KeyboardLocks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void AddLight(const QString &root, const QString &name, const QByteArray &brightness)
{
    ASSERT_TRUE(QDir(root).mkpath(name));
    QFile file(root + u'/' + name + QStringLiteral("/brightness"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(brightness);
}

TEST(KeyboardLocks, ALockIsOnWhenAnyKeyboardShowsItsLight)
{
    QTemporaryDir leds;
    ASSERT_TRUE(leds.isValid());
    AddLight(leds.path(), QStringLiteral("input3::capslock"), "1\n");
    AddLight(leds.path(), QStringLiteral("input3::numlock"), "0\n");
    // input3's numlock is off but input7's is on, and one lit light is enough to turn the lock on.
    // phy0-led carries no lock name and sets nothing.
    AddLight(leds.path(), QStringLiteral("input7::numlock"), "1\n");
    AddLight(leds.path(), QStringLiteral("input3::scrolllock"), "0\n");
    AddLight(leds.path(), QStringLiteral("phy0-led"), "1\n");

    const platform::KeyboardLocks locks = platform::ReadKeyboardLocks(leds.path());
    EXPECT_TRUE(locks.CapsLock);
    EXPECT_TRUE(locks.NumLock);
    EXPECT_FALSE(locks.ScrollLock);
}

TEST(KeyboardLocks, NoKeyboardLightsMeanAllLocksOff)
{
    QTemporaryDir leds;
    ASSERT_TRUE(leds.isValid());
    // Brightness text that cannot be read as a number counts as off, and a missing directory gives
    // all locks off instead of an error.
    AddLight(leds.path(), QStringLiteral("input3::capslock"), "kaputt");
    for (const QString &directory : {leds.path(), leds.filePath(QStringLiteral("fehlt"))}) {
        const platform::KeyboardLocks locks = platform::ReadKeyboardLocks(directory);
        EXPECT_FALSE(locks.CapsLock || locks.NumLock || locks.ScrollLock) << directory.toStdString();
    }
}

} // namespace
