/*
 * Reports whether a network is available: the default backend is loaded once, on the first call,
 * and only a loaded backend reporting Disconnected gives false.
 */
#include "update/NetworkState.h"

#include <QNetworkInformation>

bool NetworkReported()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return true;
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
