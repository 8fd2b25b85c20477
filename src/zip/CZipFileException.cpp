/*
 * Exception that carries an errno code, the path it concerns, and the platform's text for that
 * code; ThrowLastError wraps the current errno.
 */
#include "zip/CZipFileException.h"

#include "platform/ErrorText.h"

#include <cerrno>
#include <utility>

CZipFileException::CZipFileException(int errorCode, QString path)
    : m_errorCode(errorCode), m_path(std::move(path)), m_description(platform::ErrorTextWithCode(errorCode))
{
}

const char *CZipFileException::what() const noexcept
{
    return "ZIP file error";
}

void CZipFileException::ThrowLastError(const QString &path)
{
    throw CZipFileException(errno, path);
}
