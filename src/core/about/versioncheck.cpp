#include "core/about/versioncheck.h"

#include "core/about/programinfo.h"
#include "core/net/httpget.h"

namespace Gorvane::About {

namespace {

// The version file is a few bytes; a server that does not answer within this is down.
const int VersionTimeoutMs = 15000;

} // namespace

bool IsNewerVersion(const QString &announced, const QString &current)
{
    return QString::compare(announced, current, Qt::CaseSensitive) > 0;
}

Result<QString> RequestVersionText(const QString &site, const std::atomic<bool> *cancel)
{
    Net::HttpRequest request;
    request.url = VersionFileUrl(site);
    request.timeoutMs = VersionTimeoutMs;
    request.cancel = cancel;
    Result<Net::HttpResponse> answer = Net::httpGet(request);
    if (!answer)
        return answer.status();
    if (answer->status < 200 || answer->status > 299)
        return Status::failure(QStringLiteral("Cannot download %1: the server answered with HTTP status %2")
                                   .arg(request.url)
                                   .arg(answer->status));
    // The file is written with a line end after the label; "Version 0.1.0\n" is no newer
    // than "Version 0.1.0".
    return QString::fromUtf8(answer->body).trimmed();
}

} // namespace Gorvane::About
