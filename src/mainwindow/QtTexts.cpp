/*
 * Loads Qt's German qtbase translation from Qt's translations folder and installs it; returns
 * false if either step fails.
 */
#include "mainwindow/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtGermanTexts(QCoreApplication &app, QTranslator &translator)
{
    if (!translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&translator);
}
