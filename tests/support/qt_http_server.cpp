#include "support/qt_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace zephlin::test {

QByteArray QtHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QtHttpServer::QtHttpServer(int lifetimeMs, int maxRequests)
    : m_server(new QTcpServer(this)), m_lifetime(new QTimer(this)), m_maxRequests(maxRequests) {
    m_server->setMaxPendingConnections(8);
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &QtHttpServer::onNewConnection);
    m_lifetime->setSingleShot(true);
    connect(m_lifetime, &QTimer::timeout, this, &QtHttpServer::stop);
    m_lifetime->start(lifetimeMs);
}

QtHttpServer::~QtHttpServer() {
    stop();
}

bool QtHttpServer::isListening() const {
    return m_server->isListening();
}

QString QtHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server->serverPort());
}

void QtHttpServer::serve(const QByteArray& path, const Response& response) {
    m_routes.insert(path, response);
}

void QtHttpServer::serveFile(const QByteArray& path, const QByteArray& body) {
    Response r;
    r.body = body;
    serve(path, r);
}

void QtHttpServer::serveStatus(const QByteArray& path, int status, const QByteArray& reason) {
    Response r;
    r.status = status;
    r.reason = reason;
    r.body = reason;
    serve(path, r);
}

void QtHttpServer::serveDropped(const QByteArray& path, const QByteArray& body,
                                qint64 declaredLength) {
    Response r;
    r.body = body;
    r.declaredLength = declaredLength;
    serve(path, r);
}

void QtHttpServer::serveStalled(const QByteArray& path, const QByteArray& body,
                                qint64 declaredLength) {
    Response r;
    r.body = body;
    r.declaredLength = declaredLength;
    r.stall = true;
    serve(path, r);
}

void QtHttpServer::serveTrickle(const QByteArray& path, const QByteArray& body, int intervalMs,
                                qint64 declaredLength) {
    Response r;
    r.body = body;
    r.declaredLength = declaredLength;
    r.trickleMs = intervalMs;
    serve(path, r);
}

void QtHttpServer::trickle(QTcpSocket* socket, QByteArray rest, int intervalMs) {
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(rest.left(1));
    socket->flush();
    // The socket is this server's child: stop() aborts it, and the timer dies with it.
    QTimer::singleShot(intervalMs, socket, [this, socket, rest = rest.mid(1), intervalMs] {
        if (socket->state() == QAbstractSocket::ConnectedState)
            trickle(socket, rest, intervalMs);
    });
}

QList<QByteArray> QtHttpServer::requestedPaths() const {
    QList<QByteArray> paths;
    for (const auto& r : m_requests) paths << r.path;
    return paths;
}

void QtHttpServer::stop() {
    m_lifetime->stop();
    m_server->close();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        socket->abort();
    }
}

void QtHttpServer::onNewConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void QtHttpServer::onReadyRead(QTcpSocket* socket) {
    // The request head is kept in the socket's property until it is complete.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    if (head.size() > 64 * 1024) {
        socket->abort();
        return;
    }
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("head", QByteArray());

    Request request;
    const QList<QByteArray> lines = head.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append(
                {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    m_requests.append(request);
    if (m_requests.size() >= m_maxRequests)
        m_server->close();  // enough: no test needs more

    Response response;
    if (m_routes.contains(request.path)) {
        response = m_routes.value(request.path);
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "Not Found";
    }
    const qint64 length =
        response.declaredLength >= 0 ? response.declaredLength : response.body.size();
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason +
                     "\r\nContent-Type: " + response.contentType +
                     "\r\nContent-Length: " + QByteArray::number(length) +
                     "\r\nConnection: close\r\n\r\n";
    if (request.method != "HEAD" && response.trickleMs <= 0)
        out += response.body;
    socket->write(out);
    if (request.method != "HEAD" && response.trickleMs > 0) {
        trickle(socket, response.body, response.trickleMs);
        return;
    }
    if (response.stall) {
        socket->flush();
        return;
    }
    // Closing after a short body is what a dropped connection looks like to the client.
    socket->disconnectFromHost();
}

}  // namespace zephlin::test
