/*
 * Reads the manifest JSON into an UpdateManifest, checking each field in turn and returning the
 * first problem as a failure with a text. It also compares version strings number by number and
 * decides which URLs may be used for updates. textField and versionNumbers are the helpers these
 * steps share.
 */
#include "updater/UpdateManifest.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>

namespace {

platform::Result<QString> textField(const QJsonObject &object, const char *name)
{
    const QJsonValue value = object.value(QLatin1StringView(name));
    // A missing key, a value of another type and an empty string all fail in the same way.
    if (!value.isString() || value.toString().isEmpty())
        return platform::Fail(EINVAL, FormatStr(TextId::ManifestMissingText, {QString::fromLatin1(name)}));
    return value.toString();
}

QList<int> versionNumbers(const QString &version)
{
    QList<int> numbers;
    // Parts that are not numbers count as 0, so "1.x" gives [1, 0].
    for (const QString &part : version.split(QRegularExpression(QStringLiteral("[.,]"))))
        numbers.append(part.trimmed().toInt());
    return numbers;
}

} // namespace

platform::Result<UpdateManifest> ParseUpdateManifest(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return platform::Fail(EINVAL, LoadStr(TextId::ManifestNoObject));
    const QJsonObject object = document.object();
    UpdateManifest manifest;
    // Only "version" is required; a missing "notes" leaves Notes empty.
    for (const auto &[name, target] : {std::pair{"version", &manifest.Version}, std::pair{"notes", &manifest.Notes}}) {
        platform::Result<QString> text = textField(object, name);
        if (!text && target == &manifest.Version)
            return std::unexpected(text.error());
        *target = text.value_or(QString());
    }
    // The version must have one to four numbers: "1.2.0" and "1,2,0,0" pass, while "1.2.0-beta"
    // and "1.2.3.4.5" fail.
    if (!QRegularExpression(QStringLiteral("^[0-9]+([.,][0-9]+){0,3}$")).match(manifest.Version).hasMatch())
        return platform::Fail(EINVAL, LoadStr(TextId::ManifestBadVersion));
    const platform::Result<QString> url = textField(object, "url");
    if (!url)
        return std::unexpected(url.error());
    // StrictMode rejects malformed text instead of correcting it, and a relative URL is refused.
    manifest.PackageUrl = QUrl(*url, QUrl::StrictMode);
    if (!manifest.PackageUrl.isValid() || manifest.PackageUrl.isRelative())
        return platform::Fail(EINVAL, LoadStr(TextId::ManifestBadUrl));
    const platform::Result<QString> sha = textField(object, "sha256");
    if (!sha)
        return std::unexpected(sha.error());
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{64}$")).match(*sha).hasMatch())
        return platform::Fail(EINVAL, LoadStr(TextId::ManifestBadChecksum));
    // The 64 hex digits become the 32 raw bytes that UpdateCheck compares with its SHA-256 result.
    manifest.Sha256 = QByteArray::fromHex(sha->toLatin1());
    return manifest;
}

int CompareVersions(const QString &a, const QString &b)
{
    QList<int> left = versionNumbers(a);
    QList<int> right = versionNumbers(b);
    // The shorter list is padded with zeros, so "1.2" against "1.2.0" compares [1,2,0] with
    // [1,2,0] and gives 0. "1.10" against "1.9" gives 1, because 10 > 9.
    while (left.size() < right.size())
        left.append(0);
    while (right.size() < left.size())
        right.append(0);
    for (int i = 0; i < left.size(); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

bool IsAcceptedSource(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QStringLiteral("https"))
        return true;
    if (url.scheme() != QStringLiteral("http"))
        return false;
    const QHostAddress address(url.host());
    return url.host() == QStringLiteral("localhost") || (!address.isNull() && address.isLoopback());
}
