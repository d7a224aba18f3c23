/*
 * Performs one blocking HTTP GET with libcurl per call, on a fresh easy handle each time. Calls
 * share nothing but the one-time global initialisation. The body streams into a Transfer through
 * receive, which refuses to grow it past BodyLimit, while progress polls the caller's cancel flag.
 * Afterwards curl's result code becomes a failure with a reason, or the status code and body
 * become an HttpResponse.
 */
#include "core/net/httpget.h"

#include <curl/curl.h>

#include <mutex>

namespace Gorvane::Net {

namespace {

// Bodies larger than this are refused: no answer the program asks for comes near it.
constexpr qsizetype BodyLimit = 64 * 1024 * 1024;

// curl_global_init is not thread-safe and httpGet runs on worker threads, so std::call_once makes
// sure it runs only once.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared by the write and progress callbacks through curl's user pointers; it lives on httpGet's
// stack for the whole transfer.
struct Transfer
{
    QByteArray body;
    const std::atomic<bool> *cancel = nullptr;
    bool tooLarge = false;
};

size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    // The limit is checked before appending, so the body never exceeds BodyLimit. Returning a
    // count other than the bytes offered makes curl stop with a write error, and tooLarge lets
    // httpGet name that cause.
    if (transfer->body.size() + qsizetype(bytes) > BodyLimit) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *transfer = static_cast<const Transfer *>(user);
    // A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK. A null cancel pointer
    // means the transfer is never cancelled.
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

} // namespace

QString programUserAgent()
{
    return QStringLiteral("Gorvane/") + QStringLiteral(GORVANE_VERSION);
}

Result<HttpResponse> httpGet(const HttpRequest &request)
{
    initialiseOnce();
    CURL *curl = curl_easy_init();
    if (!curl)
        return Status::failure(QStringLiteral("Cannot start a download of %1").arg(request.url));

    Transfer transfer;
    transfer.cancel = request.cancel;
    const QByteArray url = request.url.toUtf8();
    const QByteArray agent = (request.userAgent.isEmpty() ? programUserAgent() : request.userAgent).toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    // Up to five redirects are followed, and only to http or https, so a redirect cannot switch to
    // another protocol.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    // Connecting may take at most 15 seconds of the total: a 5000 ms request gets 5000 ms for
    // both, a 30000 ms one gets 15000 ms to connect.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(request.timeoutMs, 15000)));
    // curl must not use signals for its time-outs when transfers run on several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl leaves progress callbacks off by default; turning them on is what makes the cancel flag
    // be checked.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status must be read before cleanup frees the handle; it stays 0 when no answer arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        QString reason;
        // The reasons are checked in order: cancel first, then the size limit (which curl reports
        // as a write error), then curl's detailed text if it filled the buffer, else its generic
        // message.
        if (code == CURLE_ABORTED_BY_CALLBACK)
            reason = QStringLiteral("cancelled");
        else if (transfer.tooLarge)
            reason = QStringLiteral("the answer is too large");
        else
            reason = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
        return Status::failure(QStringLiteral("Cannot download %1: %2").arg(request.url, reason));
    }
    HttpResponse response;
    response.status = int(status);
    response.body = std::move(transfer.body);
    return response;
}

} // namespace Gorvane::Net
