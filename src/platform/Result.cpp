/*
 * Turns an Error into user text, preferring its own message over the code's text.
 */
#include "platform/Result.h"

#include "platform/ErrorText.h"

namespace platform {

QString Describe(const Error &error)
{
    return error.Message.isEmpty() ? ErrorText(error.Code) : error.Message;
}

} // namespace platform
