#ifndef URLRECORDER_H
#define URLRECORDER_H

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's handler of a URL scheme (QDesktopServices::setUrlHandler with the
// method "open"): records what the desktop would be asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

#endif
