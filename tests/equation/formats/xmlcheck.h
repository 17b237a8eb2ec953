#ifndef XMLCHECK_H
#define XMLCHECK_H

// Reads a writer's output as XML with namespaces on, the way the programs that receive it do.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

namespace xmlcheck {

// "" when `document` is well-formed XML in which every element lies in one of `namespaces`;
// otherwise what is wrong, with the place.
inline QString problems(const QByteArray &document, const QSet<QString> &namespaces)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !namespaces.contains(reader.namespaceUri().toString())) {
            return QStringLiteral("element %1 in namespace \"%2\" at line %3 column %4")
                .arg(reader.qualifiedName().toString(), reader.namespaceUri().toString())
                .arg(reader.lineNumber())
                .arg(reader.columnNumber());
        }
    }
    if (reader.hasError()) {
        return QStringLiteral("%1 at line %2 column %3")
            .arg(reader.errorString())
            .arg(reader.lineNumber())
            .arg(reader.columnNumber());
    }
    return QString();
}

const QString htmlNamespace = QStringLiteral("http://www.w3.org/TR/REC-html40");
const QString ommlNamespace = QStringLiteral("http://schemas.microsoft.com/office/2004/12/omml");
const QString mathMLNamespace = QStringLiteral("http://www.w3.org/1998/Math/MathML");

} // namespace xmlcheck

#endif
