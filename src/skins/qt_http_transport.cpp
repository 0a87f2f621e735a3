#include "skins/qt_http_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace zephlin {

namespace {

class QtHttpReply : public HttpReply {
  public:
    explicit QtHttpReply(QNetworkReply* reply) : m_reply(reply) {}
    ~QtHttpReply() override {
        if (!m_reply)
            return;
        m_reply->disconnect();
        if (m_reply->isRunning())
            m_reply->abort();
        // Not at once: this may run inside one of the reply's own signals.
        m_reply->deleteLater();
    }

    QIODevice& body() override { return *m_reply; }
    int status() const override {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    QString reasonPhrase() const override {
        return m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    qint64 declaredLength() const override {
        const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return declared.isValid() ? declared.toLongLong() : -1;
    }
    QString contentType() const override {
        return m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    }
    Failure failure() const override {
        switch (m_reply->error()) {
            case QNetworkReply::NoError:
                return Failure::None;
            case QNetworkReply::OperationCanceledError:
            case QNetworkReply::TimeoutError:
                return Failure::Stalled;
            default:
                return Failure::Other;
        }
    }
    QString failureText() const override { return m_reply->errorString(); }

  private:
    QPointer<QNetworkReply> m_reply;
};

class QtHttpTransport : public HttpTransport {
  public:
    QtHttpTransport() {
        // Downloads go straight to the server: no proxy guessing, no cache.
        m_network.setProxy(QNetworkProxy::NoProxy);
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    std::unique_ptr<HttpReply> get(const QUrl& url, int stallTimeoutMs, qint64 bufferBytes,
                                   std::function<void()> readyRead,
                                   std::function<void()> finished) override {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setRawHeader("Cache-Control", "no-cache");
        request.setRawHeader("Pragma", "no-cache");
        request.setTransferTimeout(stallTimeoutMs);
        QNetworkReply* reply = m_network.get(request);
        reply->setReadBufferSize(bufferBytes);
        // The callbacks live in the connections, which the reply's wrapper cuts when it goes.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, std::move(readyRead));
        QObject::connect(reply, &QNetworkReply::finished, reply, std::move(finished));
        return std::make_unique<QtHttpReply>(reply);
    }

  private:
    QNetworkAccessManager m_network;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(Message* /*error*/) {
    return std::make_unique<QtHttpTransport>();
}

}  // namespace zephlin
