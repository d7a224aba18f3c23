/*
 * Builds the tile server's base address from the settings and fetches one tile through
 * Net::httpGet. Transport failures, statuses outside 200..299 and, for HttpRequestFunc, empty
 * bodies all come back as failure statuses.
 */
#include "core/maps/tiledownload.h"

#include "core/net/httpget.h"
#include "core/prefs/settings.h"

namespace Gorvane::Maps {

namespace {

// A tile is small; a server that takes longer than this is not answering.
constexpr int TileTimeoutMs = 30000;

} // namespace

QString tileServerAddress()
{
    // A setting of only spaces counts as unset. The slash is added only when missing, so a value
    // already ending in '/' is kept as it is.
    QString address = settings().tileServer.trimmed();
    if (address.isEmpty())
        address = QLatin1String(DefaultTileServer);
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

Result<QByteArray> RequestFunc(const QString &url, const std::atomic<bool> *cancel)
{
    Net::HttpRequest request;
    request.url = url;
    request.timeoutMs = TileTimeoutMs;
    request.cancel = cancel;
    Result<Net::HttpResponse> response = Net::httpGet(request);
    if (!response)
        return response.status();
    // httpGet follows redirects itself, so a status outside 200..299 here is a final answer, such
    // as 404.
    if (response->status < 200 || response->status > 299)
        return Status::failure(QStringLiteral("Cannot download %1: the server answered %2").arg(url).arg(response->status));
    return std::move(response.value().body);
}

Result<QByteArray> HttpRequestFunc(const QString &url, const std::atomic<bool> *cancel)
{
    Result<QByteArray> body = RequestFunc(url, cancel);
    // A transport or status failure passes through unchanged; only a successful but empty body is
    // turned into a failure here.
    if (body && body->isEmpty())
        return Status::failure(QStringLiteral("Cannot download %1: the answer is empty").arg(url));
    return body;
}

} // namespace Gorvane::Maps
