#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace zephlin::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests, run by the test's own event loop. It answers from
// a table of paths (anything else is 404), records every request, and stops by itself after its
// lifetime or a bounded number of requests, so a broken test can never leave it running.
class QtHttpServer : public QObject {
    Q_OBJECT
  public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        qint64 declaredLength = -1;  // Content-Length sent; -1: the body's size
        bool stall = false;          // send the headers and body, then stay silent and open
        QByteArray contentType = "application/octet-stream";
        int trickleMs = 0;  // > 0: send the body one byte at a time, one every trickleMs
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    explicit QtHttpServer(int lifetimeMs = 20000, int maxRequests = 64);
    ~QtHttpServer() override;

    bool isListening() const;
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;

    void serve(const QByteArray& path, const Response& response);
    void serveFile(const QByteArray& path, const QByteArray& body);
    void serveStatus(const QByteArray& path, int status, const QByteArray& reason);
    // Announces declaredLength bytes, sends only body and closes the connection.
    void serveDropped(const QByteArray& path, const QByteArray& body, qint64 declaredLength);
    // Announces declaredLength bytes, sends only body and then nothing more.
    void serveStalled(const QByteArray& path, const QByteArray& body, qint64 declaredLength);

    // Sends the body one byte every intervalMs, announcing declaredLength bytes (-1: the body's).
    void serveTrickle(const QByteArray& path, const QByteArray& body, int intervalMs,
                      qint64 declaredLength = -1);

    const QList<Request>& requests() const { return m_requests; }
    QList<QByteArray> requestedPaths() const;
    void stop();

  private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, QByteArray rest, int intervalMs);

    QTcpServer* m_server;
    QTimer* m_lifetime;
    QMap<QByteArray, Response> m_routes;
    QList<Request> m_requests;
    int m_maxRequests;
};

}  // namespace zephlin::test
