#ifndef VERSIONSERVER_H
#define VERSIONSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A minimal HTTP server on 127.0.0.1 for the update check: it records each request line and
// answers every request with the canned status and body, then closes the connection.
class VersionServer : public QObject
{
public:
    int status = 200;
    QByteArray body;
    // Without a Content-Length header the body ends when the connection closes.
    bool sendLength = true;
    QStringList requests;

    bool start()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] { accept(); });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseAddress() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &seen = pending[socket];
        seen += socket->readAll();
        const int end = seen.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requests.append(QString::fromLatin1(seen.left(seen.indexOf("\r\n"))));
        pending.remove(socket);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Canned\r\n"
                           "Content-Type: text/plain\r\nConnection: close\r\n";
        if (sendLength)
            reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        reply += "\r\n" + body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> pending;
};

#endif
