#pragma once

#include "model/FileError.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

namespace ui {

// A window that shows a file's text read-only, with the file's path as its title. It deletes
// itself when it is closed.
class CFileViewer : public QWidget {
public:
    CFileViewer(const QString &path, const QString &text, QWidget *parent = nullptr);

    QString Text() const;

private:
    QPlainTextEdit *m_view = nullptr;
};

// Shows the file at `path` in a new viewer window and returns the window; none, and nothing
// shown, when the file does not exist. A file that exists but cannot be read is reported in
// `error` instead.
CFileViewer *OpenFileViewer(QWidget *parent, const QString &path, std::optional<model::FileError> &error);

} // namespace ui
