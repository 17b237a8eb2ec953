#ifndef RYLINKS_H
#define RYLINKS_H

#include <QString>
#include <QUrl>

// An address the dialogs may hand to the desktop's web handler: valid, absolute, http or
// https, with a host. Everything else (file:, javascript:, empty, relative) is refused, since
// such addresses come from network replies and settings files.
bool isWebLink(const QUrl &url);

// The text as a web link, or an empty QUrl when it is not one.
QUrl webLink(const QString &text);

// Opens the text with the desktop's web handler when it is a web link; false otherwise.
bool openWebLink(const QString &text);

#endif
