/*
 * Builds the clipboard documents around equation markup by fixed concatenation:
 * officeClipboardHtml wraps Office Math in Word's HTML shell, and mathMLIn puts the MathML root
 * under an XML declaration whose encoding name is the only difference between mathMLDocument and
 * mathMLPlainText.
 */
#include "pmclipboardwrappers.h"

QString officeClipboardHtml(const QString &omml)
{
    return QLatin1String("<html xmlns:v=\"urn:schemas-microsoft-com:vml\""
                         " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                         " xmlns:w=\"urn:schemas-microsoft-com:office:word\""
                         " xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
                         " xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>")
        + omml + QLatin1String("</body></html>\r\n");
}

namespace {

// The encoding named here only labels the text; the QString itself is not converted.
QString mathMLIn(const char *encoding, const QString &mathml)
{
    return QLatin1String("<?xml version=\"1.0\" encoding=\"") + QLatin1String(encoding)
        + QLatin1String("\"?>\r\n"
                        "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
                        " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">")
        + mathml + QLatin1String("</mml:math>\r\n");
}

} // namespace

QString mathMLDocument(const QString &mathml)
{
    return mathMLIn("UTF-16", mathml);
}

QString mathMLPlainText(const QString &mathml)
{
    return mathMLIn("UTF-8", mathml);
}
