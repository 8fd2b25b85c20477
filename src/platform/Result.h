#pragma once

#include <QString>

#include <cerrno>
#include <expected>
#include <utility>

namespace platform {

// Why an operation failed: the errno value, and the text to show where the caller knows more
// than the number says (empty: the system's text for the number is meant).
struct Error {
    int Code = 0;
    QString Message;

    friend bool operator==(const Error &, const Error &) = default;
};

// The one way an operation outside the CUtil contracts reports its outcome: the value, or why
// there is none. Functions returning it are declared [[nodiscard]].
template <typename T = void>
using Result = std::expected<T, Error>;

// `return Fail(ENOSPC);` in a function returning a Result.
[[nodiscard]] inline std::unexpected<Error> Fail(int code, QString message = {})
{
    return std::unexpected(Error{code, std::move(message)});
}

// `return FailWithErrno();` right after a failed system call.
[[nodiscard]] inline std::unexpected<Error> FailWithErrno()
{
    return Fail(errno);
}

// The text a user sees for `error`: its own message, else the system's text for its code.
[[nodiscard]] QString Describe(const Error &error);

} // namespace platform
