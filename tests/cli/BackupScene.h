#pragma once

#include <QByteArray>
#include <QString>

// A small real backup for the command-line tests, in a folder of the caller: a source tree
// with a file whose name is not UTF-8, one the file patterns skip, an excluded directory and
// one file whose target cannot be written (a directory stands in its place), and a project
// "p.zelv" that writes the log, all three lists and the check file.
struct BackupScene {
    explicit BackupScene(const QString &home);
    // Removes the files with the name that is not UTF-8, which the folder's owner could not
    // (Qt cannot name them).
    ~BackupScene();
    BackupScene(const BackupScene &) = delete;
    BackupScene &operator=(const BackupScene &) = delete;

    // Builds the tree and saves the project through zelvaron-cli; false when that failed.
    bool Prepare() const;

    QString Path(const QString &name) const;

    QString Home;
    // The source name that is not UTF-8, as its bytes.
    static const QByteArray kForeignName;
    static constexpr int kSourceFiles = 5;     // including the two skipped ones
    static constexpr int kSkippedFiles = 2;    // "*.tmp"
    static constexpr int kSkippedDirectories = 1; // "*/alt"
    static constexpr int kFailedFiles = 1;     // "kaputt.txt"
};
