#ifndef RYIMAGEFORMATS_H
#define RYIMAGEFORMATS_H

#include <QString>

// Name of an image format for file dialogs, by extension in any case: "png" ->
// "Portable Network Graphics"; empty for an unknown extension.
QString imageFormatName(const QString &extension);
// "Portable Network Graphics (*.png)".
QString imageFormatFilter(const QString &extension);

#endif
