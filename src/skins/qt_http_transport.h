#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "util/texts.h"

class QIODevice;
class QUrl;

namespace zephlin {

// One HTTP GET in flight, as the downloader drives it. Destroying it aborts a transfer that is
// still running; no callback comes after that.
class HttpReply {
  public:
    enum class Failure { None, Stalled, Other };

    virtual ~HttpReply() = default;
    // The body as it arrives.
    virtual QIODevice& body() = 0;
    // The HTTP status and its reason phrase; 0 when there is none (no answer, a local file).
    virtual int status() const = 0;
    virtual QString reasonPhrase() const = 0;
    // The length the server announced, or -1.
    virtual qint64 declaredLength() const = 0;
    // The Content-Type the server announced, as sent; empty when none.
    virtual QString contentType() const = 0;
    // Why the transfer failed, if it did: Stalled when nothing arrived for too long.
    virtual Failure failure() const = 0;
    virtual QString failureText() const = 0;
};

// Starts HTTP GETs that bypass every cache and proxy and follow no redirect.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // readyRead runs when more of the body can be read, finished once at the end (also after a
    // failure). The reply holds at most bufferBytes of the body unread.
    virtual std::unique_ptr<HttpReply> get(const QUrl& url, int stallTimeoutMs, qint64 bufferBytes,
                                           std::function<void()> readyRead,
                                           std::function<void()> finished) = 0;
};

// The transport over Qt Network. The program gets it from the transfer module, which it loads
// the first time it is needed (skins/qt_transfer_module.h); nullptr, with the reason in error,
// when the module cannot be loaded.
std::unique_ptr<HttpTransport> makeHttpTransport(Message* error = nullptr);

}  // namespace zephlin
