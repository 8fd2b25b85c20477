#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the update source announces: a small JSON object
// {"version": "1.2.0", "url": "https://…/zelvaron_1.2.0_amd64.deb", "sha256": "…", "notes": "…"}.
struct UpdateManifest {
    QString Version;
    QUrl PackageUrl;
    QByteArray Sha256; // 32 bytes
    QString Notes;
};

// The manifest, or a German text that says what is wrong with it.
[[nodiscard]] platform::Result<UpdateManifest> ParseUpdateManifest(const QByteArray &json);

// Compares versions written with "." or "," between their numbers ("1.2.0", "1,2,0,0");
// missing numbers count as 0. Negative, zero or positive as `a` is older, the same or newer.
int CompareVersions(const QString &a, const QString &b);

// Whether an address may be used for updates: https, or plain http to the loopback address.
bool IsAcceptedSource(const QUrl &url);
