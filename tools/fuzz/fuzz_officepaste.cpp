// Arbitrary bytes as the clipboard HTML that the equation window reads when the user comes back
// from another program, as they come and inside an Office Math paragraph: nothing crashes, and an
// entry is only ever replaced by a foreign Office equation that the importer can read.

#include "fuzzsupport.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmommlimporter.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdint>
#include <cstdlib>

namespace {

const QString typedEntry = QStringLiteral("a+b");

void check(bool ok)
{
    if (!ok)
        std::abort();
}

PelmirWindow &window()
{
    static PelmirWindow *instance = [] {
        static QTemporaryDir folder;
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        fuzzsupport::startOffscreen<QApplication>("fuzz_officepaste");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Updates/CheckForUpdates"), false);
            settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
        }
        setProductConstants(pelmirProductConstants());
        auto *made = new PelmirWindow;
        made->initializeWindow();
        return made;
    }();
    return *instance;
}

bool holdsOfficeEquation(const QString &html)
{
    const int open = html.indexOf(QLatin1String("<m:oMathPara"));
    return open >= 0 && html.indexOf(QLatin1String("</m:oMathPara>"), open) >= 0
           && !html.contains(QLatin1String("<tamrin>"));
}

void paste(const QString &html)
{
    PelmirWindow &pelmir = window();
    QTextEdit *entry = pelmir.pelmirCollection()->entryTextEdit();
    entry->setPlainText(typedEntry);
    auto *data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);

    // The HTML as the window reads it: a charset named inside may decode the bytes differently.
    const QString read = QApplication::clipboard()->mimeData()->html();

    pelmir.selectGraphicFromOffice();

    if (!holdsOfficeEquation(read) || PmOmmlImporter().importClipboardHtml(read).isEmpty())
        check(entry->toPlainText() == typedEntry);
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    paste(input);
    paste(QStringLiteral("<html xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\">"
                         "<body><m:oMathPara><m:oMath>")
          + input + QStringLiteral("</m:oMath></m:oMathPara></body></html>"));
    return 0;
}
