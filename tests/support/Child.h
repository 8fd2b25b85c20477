#pragma once

// Finds a window's control by its object name for a test. A control that was renamed or
// removed stops the test with a failure that names it, instead of a crash on a null pointer or
// a check that quietly looks at nothing.

#include <QObject>
#include <QString>

#include <stdexcept>

namespace test {

class MissingChild : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
T &Child(const QObject &parent, const QString &name)
{
    T *child = parent.findChild<T *>(name);
    if (child == nullptr) {
        throw MissingChild("no child \"" + name.toStdString() + "\" of type " +
                           T::staticMetaObject.className() + " in \"" + parent.objectName().toStdString() + '"');
    }
    return *child;
}

template <class T>
T &Child(const QObject &parent, const char *name)
{
    return Child<T>(parent, QString::fromLatin1(name));
}

} // namespace test
