#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The few look-ups the ZIP container makes before it unpacks, and the path arithmetic of it.
namespace ZipFileSystem {

// What is at `path`, without following a final symbolic link.
enum class PathKind { Missing, RegularFile, SymbolicLink, Other };
struct PathState {
    PathKind Kind = PathKind::Missing;
    int64_t Size = 0; // for a regular file
};
PathState Examine(const QString &path);
// The same for an open file.
PathState Examine(int descriptor);

// The bytes that an unprivileged process may still write on the file system of `path`; none
// when that cannot be found out.
std::optional<uint64_t> AvailableBytes(const QString &path);
std::optional<uint64_t> AvailableBytes(int descriptor);

// `path` without its trailing '/' characters; "/" itself stays.
QString WithoutTrailingSlashes(const QString &path);

// Everything in front of the last '/' of `path` (empty when there is none; "/" for a
// file in the root).
QString ParentOf(const QString &path);

} // namespace ZipFileSystem
