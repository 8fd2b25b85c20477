#pragma once

#include "platform/Result.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Replacing one string by another in a text and in the lines of a UTF-16LE record file.

namespace replacement {

enum class CaseRule {
    FoldAsciiLetters, // A–Z match a–z; every other character only itself
    Exact,
};

// Replaces every occurrence of `oldText` in `text` by `newText`, left to right, continuing
// after each inserted text, so that a new text containing the old one is inserted once per
// occurrence. The rest of the text keeps its case; `newText` goes in exactly as given. Whether
// anything was replaced. An empty `oldText` replaces nothing.
bool ReplaceInText(QString &text, const QString &oldText, const QString &newText, CaseRule rule);

enum class FileRewrite {
    Unchanged, // no line held the old text: the file was not touched
    Rewritten, // the file now holds the replaced lines
};

// Called with the bytes read so far and the file's length: every 1000 lines and at the end.
using RewriteProgress = std::function<void(qint64 position, qint64 length)>;

// Replaces in every line of the UTF-16LE file at `path` (a line ends before a line feed; a
// carriage return stays in it; a leading byte-order mark is skipped). When a line changed, the
// lines, each followed by a line feed, replace the file as one atomic save that keeps its
// permissions: the old content stays whole under its name until the new one is complete and
// durable, and stays whole after any failure. A file of odd length is no UTF-16 text and is
// refused with EINVAL, unchanged.
[[nodiscard]] platform::Result<FileRewrite> ReplaceInFile(const QString &path, const QString &oldText,
                                                          const QString &newText, CaseRule rule,
                                                          const RewriteProgress &progress = {});

} // namespace replacement
