/*
 * Returns any existing QCoreApplication, otherwise creates one once; argc and argv are static
 * because the application keeps referring to them.
 */
#include "support/CoreTestApp.h"

#include <QCoreApplication>

QCoreApplication &CoreTestApp()
{
    static int argc = 1;
    static char name[] = "zelvaron-test";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication *existing = QCoreApplication::instance())
        return *existing;
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    return *app;
}
