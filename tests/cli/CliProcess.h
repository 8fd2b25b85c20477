#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// zelvaron-cli started as a script starts it, with its settings and temporary files in `home`.
struct CliProcessResult {
    int exitCode = -1; // -1 when it did not start, crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs zelvaron-cli with `arguments` in the folder `home`, which also holds its settings
// (XDG_CONFIG_HOME=home/config) and temporary files (TMPDIR=home/tmp). `extra` is added to
// the environment.
CliProcessResult RunCliProcess(const QString &home, const QStringList &arguments,
                               const QByteArray &input = QByteArray(),
                               const QProcessEnvironment &extra = QProcessEnvironment());
