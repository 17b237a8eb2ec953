/*
 * Qt Test suite that builds each expression-insertion dialog from one shared factory table and
 * checks it. It checks each form's title, size, named line edits, defaults, tab order and first
 * focus, and whether Escape and OK reject or accept. It also checks mode switches, the texts built
 * from field values, preview scaling, and that the built texts parse and draw in PmEngine. Each
 * data function puts a factory into a QTest column, so every row makes a fresh dialog owned by a
 * unique_ptr. execAnswered queues a zero-delay callback before exec, so a modal dialog can be
 * answered from inside its own loop.
 */
#include "pmboundswizard.h"
#include "pmcolumnvectorwizard.h"
#include "pmcombpermwizard.h"
#include "pmderivativeatpointwizard.h"
#include "pmengine.h"
#include "pmintegralwizard.h"
#include "pmlimitwizard.h"
#include "pmmatrixwizard.h"
#include "pmpdfwizard.h"
#include "pmrootwizard.h"
#include "pmscientificnotationwizard.h"
#include "pmsummationwizard.h"
#include "pmsymbollabel.h"
#include "pmwizardpreview.h"
#include "pmwizardtext.h"
#include "testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using WizardFactory = std::function<QDialog *()>;
// Registers the std::function type with the meta-type system; without this it could not be stored
// in a QTest data column or read back with QFETCH.
Q_DECLARE_METATYPE(WizardFactory)

// The insertion wizards' forms, modes, previews and answers.
class TestPmWizards : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void tabOrder_data();
    void tabOrder();
    void focusField_data();
    void focusField();
    void escapeCancels_data();
    void escapeCancels();
    void okAccepts_data();
    void okAccepts();
    // These four tests have no data function and run once; each builds its dialogs on the stack.
    void summationModes();
    void combPermModes();
    void symbolStandIn();
    void fieldAccessors();
    void previewFillsItsArea_data();
    void previewFillsItsArea();
    void previewWithoutExtent_data();
    void previewWithoutExtent();
    void insertedTextsTypeset_data();
    void insertedTextsTypeset();
    void grabForms();
};

namespace {

// One factory entry; name becomes the QTest row name in escapeCancels_data and the picture file
// name in grabForms.
struct WizardRow
{
    const char *name;
    // Returns a new dialog on each call; the caller owns it.
    WizardFactory make;
};

// Position matters: the data functions pick factories by index (w[0] root through w[12]
// piecewise), so reordering or inserting here changes what those rows test. Product and
// permutation reuse the sum and combination classes after switching their mode.
QList<WizardRow> allWizards()
{
    return {
        {"root", [] { return new PmRootWizard; }},
        {"limit", [] { return new PmLimitWizard; }},
        {"integral", [] { return new PmIntegralWizard; }},
        {"bounds", [] { return new PmBoundsWizard; }},
        {"derivative", [] { return new PmDerivativeAtPointWizard; }},
        {"sum", [] { return new PmSummationWizard; }},
        {"product", [] {
             auto *w = new PmSummationWizard;
             w->setProductMode();
             return w;
         }},
        {"combination", [] { return new PmCombPermWizard; }},
        {"permutation", [] {
             auto *w = new PmCombPermWizard;
             w->setPermutationMode();
             return w;
         }},
        {"scientific", [] { return new PmScientificNotationWizard; }},
        {"column vector", [] { return new PmColumnVectorWizard; }},
        {"matrix", [] { return new PmMatrixWizard; }},
        {"piecewise", [] { return new PmPDFWizard; }},
    };
}

// Builds prefix+i+suffix for i from first to last inclusive, e.g. names("c", 0, 6, "0") gives c00,
// c10 … c60, seven names; gives an empty list when first > last.
QStringList names(const QString &prefix, int first, int last, const QString &suffix = QString())
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << prefix + QString::number(i) + suffix;
    return list;
}

// Row digit first, then column digit, row by row: c00 … c07, c10 … c67, 56 names for 7 rows of 8;
// this order is also the tab order tabOrder expects.
QStringList matrixNames()
{
    QStringList list;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 8; ++c)
            list << QStringLiteral("c%1%2").arg(r).arg(c);
    }
    return list;
}

// Per row the function field and then its domain field: f1, f1_2, f2, f2_2 … f5_2, ten names in
// the expected tab order.
QStringList pdfNames()
{
    QStringList list;
    for (int r = 1; r <= 5; ++r)
        list << QStringLiteral("f%1").arg(r) << QStringLiteral("f%1_2").arg(r);
    return list;
}

// findChild searches all descendants, so fields inside group boxes and frames are found; returns
// null when no child has that object name.
QLineEdit *field(QDialog *dialog, const QString &name)
{
    return dialog->findChild<QLineEdit *>(name);
}

// The next widget after from that the Tab key reaches.
QWidget *nextTabStop(QWidget *from)
{
    // Skips widgets that don't take Tab focus or are disabled; if the walk comes back to from,
    // from itself is returned.
    QWidget *w = from->nextInFocusChain();
    while (w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()))
        w = w->nextInFocusChain();
    return w;
}

// Runs dialog modally while answer acts on it; returns exec's result.
int execAnswered(QDialog *dialog, const std::function<void(QWidget *)> &answer)
{
    bool answered = false;
    // The queued timer can only fire once exec's own event loop runs, so by then the dialog is the
    // active modal widget and answer acts on it.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        answered = true;
        answer(modal);
    });
    const int result = dialog->exec();
    // Warns when the callback found no modal widget, in which case answer never ran; exec's result
    // is still returned.
    if (!answered)
        qWarning("no modal dialog to answer");
    return result;
}

} // namespace

// Each row gives the title, exact pixel size, every QLineEdit object name, and the texts of fields
// that start filled.
void TestPmWizards::forms_data()
{
    QTest::addColumn<WizardFactory>("make");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("defaults"); // "name=text" for fields that start filled
    // defaults is optional, so most rows expect every field to start empty.
    const auto add = [](const char *row, WizardFactory make, const QString &title, QSize size,
                        const QStringList &fields, const QStringList &defaults = {}) {
        QTest::newRow(row) << make << title << size << fields << defaults;
    };
    // Indexes follow the order in allWizards.
    const QList<WizardRow> w = allWizards();
    add("root", w[0].make, "nth Root", {206, 225}, {"root", "subject"});
    add("limit", w[1].make, "Limit", {244, 144}, {"variable", "limit"});
    add("integral", w[2].make, "Integral", {155, 204}, {"lower", "upper"});
    add("bounds", w[3].make, "PmBoundsWizard", {257, 148}, {"subject", "lower", "upper"});
    // The derivative's point field starts as "x=".
    add("derivative", w[4].make, "Derivative at a Point", {300, 162}, {"function", "point"},
        {"point=x="});
    // "lower=i=1" means field lower starts with "i=1"; only the first '=' after the name
    // separates.
    add("sum", w[5].make, "Sum", {147, 202}, {"lower", "upper"}, {"upper=10", "lower=i=1"});
    add("product", w[6].make, "Product", {147, 202}, {"lower", "upper"},
        {"upper=10", "lower=i=1"});
    add("combination", w[7].make, "Combination", {184, 146}, {"first", "second"});
    add("permutation", w[8].make, "Permutation", {184, 146}, {"first", "second"});
    add("scientific", w[9].make, "Scientific Notation", {204, 134},
        {"mantissa", "exponent", "decimal"});
    add("column vector", w[10].make, "Column Vector", {238, 290}, names("c", 0, 6, "0"));
    add("matrix", w[11].make, "Matrix", {632, 300}, matrixNames());
    add("piecewise", w[12].make, "Piecewise Defined Function", {334, 198}, pdfNames());
}

// Compares title and size, then every named field's starting text, then the button box.
void TestPmWizards::forms()
{
    QFETCH(WizardFactory, make);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, defaults);
    std::unique_ptr<QDialog> dialog(make());
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), size);
    // The count must match exactly, so an extra unnamed line edit fails even if all listed fields
    // exist.
    QCOMPARE(dialog->findChildren<QLineEdit *>().size(), fields.size());
    for (const QString &name : fields) {
        QLineEdit *edit = field(dialog.get(), name);
        QVERIFY2(edit, qPrintable(name));
        // A field with no matching defaults entry is expected to be empty.
        QString expected;
        for (const QString &d : defaults) {
            // The '=' in the prefix stops a name matching a longer name; for name "upper" and d
            // "upper=10", expected becomes "10".
            if (d.startsWith(name + QLatin1Char('=')))
                expected = d.mid(name.size() + 1);
        }
        QCOMPARE(edit->text(), expected);
    }
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    // Both checks are needed: standardButtons shows only Ok, and the count rules out extra custom
    // buttons.
    QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box->buttons().size(), 1);
}

void TestPmWizards::tabOrder_data()
{
    QTest::addColumn<WizardFactory>("make");
    // The Ok button is expected right after the last listed field.
    QTest::addColumn<QStringList>("order"); // then OK
    const QList<WizardRow> w = allWizards();
    QTest::newRow("limit") << w[1].make << QStringList{"variable", "limit"};
    QTest::newRow("integral") << w[2].make << QStringList{"lower", "upper"};
    QTest::newRow("bounds") << w[3].make << QStringList{"subject", "lower", "upper"};
    QTest::newRow("sum") << w[5].make << QStringList{"lower", "upper"};
    QTest::newRow("column vector") << w[10].make << names("c", 0, 6, "0");
    QTest::newRow("matrix") << w[11].make << matrixNames();
    QTest::newRow("piecewise") << w[12].make << pdfNames();
}

// Checks each neighbouring pair of fields, then that Tab leaves the last field for the Ok button;
// the dialog is never shown.
void TestPmWizards::tabOrder()
{
    QFETCH(WizardFactory, make);
    QFETCH(QStringList, order);
    std::unique_ptr<QDialog> dialog(make());
    // Stops one short of the end so order.at(i + 1) stays in range; a one-field list only checks
    // the step to Ok.
    for (int i = 0; i + 1 < order.size(); ++i)
        QCOMPARE(nextTabStop(field(dialog.get(), order.at(i)))->objectName(), order.at(i + 1));
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(nextTabStop(field(dialog.get(), order.last())),
             static_cast<QWidget *>(box->button(QDialogButtonBox::Ok)));
}

// Only the root, limit and integral forms have a chosen first field checked.
void TestPmWizards::focusField_data()
{
    QTest::addColumn<WizardFactory>("make");
    QTest::addColumn<QString>("focus");
    const QList<WizardRow> w = allWizards();
    QTest::newRow("root") << w[0].make << "root";
    QTest::newRow("limit") << w[1].make << "variable";
    QTest::newRow("integral") << w[2].make << "lower";
}

// The dialog is not shown, so the wizard has to choose its focus field while it is being
// constructed.
void TestPmWizards::focusField()
{
    QFETCH(WizardFactory, make);
    QFETCH(QString, focus);
    std::unique_ptr<QDialog> dialog(make());
    QVERIFY(dialog->focusWidget());
    QCOMPARE(dialog->focusWidget()->objectName(), focus);
}

void TestPmWizards::escapeCancels_data()
{
    QTest::addColumn<WizardFactory>("make");
    // One row per factory, named after the WizardRow.
    for (const WizardRow &row : allWizards())
        QTest::newRow(row.name) << row.make;
}

// QDialog handles Escape by rejecting, so exec returns Rejected.
void TestPmWizards::escapeCancels()
{
    QFETCH(WizardFactory, make);
    std::unique_ptr<QDialog> dialog(make());
    const int result = execAnswered(dialog.get(), [](QWidget *modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestPmWizards::okAccepts_data()
{
    // Same thirteen rows as escapeCancels.
    escapeCancels_data();
}

// The dialog is accepted with its fields empty or at their defaults, so accepting must not need
// any input.
void TestPmWizards::okAccepts()
{
    QFETCH(WizardFactory, make);
    std::unique_ptr<QDialog> dialog(make());
    const int result = execAnswered(dialog.get(), [](QWidget *modal) {
        auto *box = modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        box->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
}

// Sum mode shows a Latin "S" in the Symbol font at 60 points; with the defaults lower "i=1" and
// upper "10", the text is "sigma(i=1,10)".
void TestPmWizards::summationModes()
{
    PmSummationWizard sum;
    auto *label = sum.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("S"));
    QCOMPARE(label->font().family(), QStringLiteral("Symbol"));
    QCOMPARE(label->font().pointSize(), 60);
    QCOMPARE(summationWizardText(sum.lower(), sum.upper()), QStringLiteral("sigma(i=1,10)"));

    // After setProductMode the same class changes its title and label letter and its defaults give
    // "product(i=1,10)".
    PmSummationWizard product;
    product.setProductMode();
    QCOMPARE(product.windowTitle(), QStringLiteral("Product"));
    QCOMPARE(product.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("P"));
    QCOMPARE(productWizardText(product.lower(), product.upper()),
             QStringLiteral("product(i=1,10)"));
}

// expressionText joins first field, mode letter and second field: "4" + "C" + "2" gives "4C2", and
// "4P2" in permutation mode.
void TestPmWizards::combPermModes()
{
    PmCombPermWizard combination;
    field(&combination, "first")->setText("4");
    field(&combination, "second")->setText("2");
    QCOMPARE(combination.findChild<QLabel *>(QStringLiteral("combPerm"))->text(),
             QStringLiteral("C"));
    QCOMPARE(combination.expressionText(), QStringLiteral("4C2"));

    PmCombPermWizard permutation;
    permutation.setPermutationMode();
    field(&permutation, "first")->setText("4");
    field(&permutation, "second")->setText("2");
    QCOMPARE(permutation.windowTitle(), QStringLiteral("Permutation"));
    QCOMPARE(permutation.findChild<QLabel *>(QStringLiteral("combPerm"))->text(),
             QStringLiteral("P"));
    QCOMPARE(permutation.expressionText(), QStringLiteral("4P2"));
}

// Runs only when the Symbol font does not draw symbols; then the label shows Greek capital sigma
// for "S" and capital pi for "P", while text() keeps the Latin letter.
void TestPmWizards::symbolStandIn()
{
    PmSymbolLabel label;
    label.setFont(QFont(QStringLiteral("Symbol"), 60));
    label.setText(QStringLiteral("S"));
    if (label.fontDrawsSymbols())
        QSKIP("this machine has a Symbol font of its own");
    QCOMPARE(label.shownText(), QString(QChar(0x03A3)));
    label.setText(QStringLiteral("P"));
    QCOMPARE(label.shownText(), QString(QChar(0x03A0)));
    QCOMPARE(label.text(), QStringLiteral("P"));

    // The capital pi is drawn: something dark lands inside the label.
    label.resize(label.sizeHint());
    // The label is drawn onto white; more than 100 pixels with gray below 128, and a size hint
    // taller than 60, show the glyph really appears at full size.
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(dark > 100);
    QVERIFY(label.sizeHint().height() > 60);
}

// Fills fields by object name and checks the accessors together with the free text builders, e.g.
// root "3" and subject "x+1" give "(3)root(x+1)".
void TestPmWizards::fieldAccessors()
{
    PmRootWizard root;
    field(&root, "root")->setText("3");
    field(&root, "subject")->setText("x+1");
    QCOMPARE(rootWizardText(root.root(), root.subject()), QStringLiteral("(3)root(x+1)"));

    PmLimitWizard limit;
    field(&limit, "variable")->setText("x");
    field(&limit, "limit")->setText("0");
    QCOMPARE(limitWizardText(limit.variable(), limit.limit()), QStringLiteral("lim(x->0)"));

    PmBoundsWizard bounds;
    field(&bounds, "subject")->setText("x^2");
    field(&bounds, "lower")->setText("0");
    field(&bounds, "upper")->setText("2");
    QCOMPARE(boundsWizardText(bounds.subject(), bounds.lower(), bounds.upper()),
             QStringLiteral("[x^2]0,2"));

    PmScientificNotationWizard scientific;
    // setDecimal writes straight into the decimal field.
    scientific.setDecimal("2500");
    QCOMPARE(field(&scientific, "decimal")->text(), QStringLiteral("2500"));

    PmColumnVectorWizard vector;
    // c10 is row 1, column 0, so its text lands at index 1 of cells().
    field(&vector, "c10")->setText("5");
    QCOMPARE(vector.cells(), (QStringList{"", "5", "", "", "", "", ""}));

    PmMatrixWizard matrix;
    field(&matrix, "c00")->setText("1");
    field(&matrix, "c01")->setText("2");
    field(&matrix, "c10")->setText("3");
    field(&matrix, "c11")->setText("4");
    field(&matrix, "c67")->setText("z");
    // columns() has 8 lists of 7 entries; c01 ("2") lands in column 1, row 0, and c67 in column 7,
    // row 6.
    const QVector<QStringList> columns = matrix.columns();
    QCOMPARE(columns.size(), 8);
    QCOMPARE(columns.at(0), (QStringList{"1", "3", "", "", "", "", ""}));
    QCOMPARE(columns.at(1), (QStringList{"2", "4", "", "", "", "", ""}));
    QCOMPARE(columns.at(7).at(6), QStringLiteral("z"));

    PmPDFWizard pdf;
    field(&pdf, "f2")->setText("-x");
    field(&pdf, "f5_2")->setText("x<0");
    // f2 fills index 1 of functions() and f5_2 index 4 of domains(); unset entries stay empty.
    QCOMPARE(pdf.functions(), (QStringList{"", "-x", "", "", ""}));
    QCOMPARE(pdf.domains(), (QStringList{"", "", "", "", "x<0"}));
}

// area is the object name of the widget the preview must fit; an invalid QSize keeps the form's
// own size, and the other sizes make each side the limiting one in turn.
void TestPmWizards::previewFillsItsArea_data()
{
    QTest::addColumn<WizardFactory>("make");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QSize>("resized"); // empty: the form's own size
    const QList<WizardRow> w = allWizards();
    QTest::newRow("root") << w[0].make << "groupBox" << QSize();
    QTest::newRow("root resized") << w[0].make << "groupBox" << QSize(420, 300);
    QTest::newRow("root tall") << w[0].make << "groupBox" << QSize(220, 600);
    QTest::newRow("limit") << w[1].make << "groupBox" << QSize();
    QTest::newRow("limit resized") << w[1].make << "groupBox" << QSize(500, 400);
    QTest::newRow("integral") << w[2].make << "frame" << QSize();
    QTest::newRow("integral resized") << w[2].make << "frame" << QSize(400, 500);
}

// Shows and waits for exposure, then grabs to force one paint with the final layout before
// previewSize is read.
void TestPmWizards::previewFillsItsArea()
{
    QFETCH(WizardFactory, make);
    QFETCH(QString, area);
    QFETCH(QSize, resized);
    std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    if (resized.isValid())
        dialog->resize(resized);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->grab(); // one paint with the final layout
    const QRect r = dialog->findChild<QWidget *>(area)->geometry();
    QSize preview;
    // Only these three classes report a preview size; any other leaves it empty and fails the next
    // check.
    if (auto *root = qobject_cast<PmRootWizard *>(dialog.get()))
        preview = root->previewSize();
    else if (auto *limit = qobject_cast<PmLimitWizard *>(dialog.get()))
        preview = limit->previewSize();
    else if (auto *integral = qobject_cast<PmIntegralWizard *>(dialog.get()))
        preview = integral->previewSize();
    QVERIFY(!preview.isEmpty());
    // The side with the larger ratio limits the preview. For an area of 200x100 and a preview of
    // 180x60, wRatio 0.9 beats hRatio 0.6, so the width must be 180±2 and the height at most 92.
    const double wRatio = double(preview.width()) / r.width();
    const double hRatio = double(preview.height()) / r.height();
    // The limiting side takes nine tenths; the other no more.
    if (wRatio >= hRatio) {
        QVERIFY2(qAbs(preview.width() - 0.9 * r.width()) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(preview.width()).arg(r.width())));
        QVERIFY(preview.height() <= 0.9 * r.height() + 2);
    } else {
        QVERIFY2(qAbs(preview.height() - 0.9 * r.height()) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(preview.height()).arg(r.height())));
        QVERIFY(preview.width() <= 0.9 * r.width() + 2);
    }
}

// Zero or negative areas and an empty text must paint nothing.
void TestPmWizards::previewWithoutExtent_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("text");
    QTest::newRow("no width") << QRect(10, 10, 0, 50) << "sr( )";
    QTest::newRow("no height") << QRect(10, 10, 50, 0) << "int";
    QTest::newRow("negative") << QRect(10, 10, -5, -5) << "lim(->)";
    QTest::newRow("empty equation") << QRect(0, 0, 80, 80) << "";
}

void TestPmWizards::previewWithoutExtent()
{
    QFETCH(QRect, area);
    QFETCH(QString, text);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QImage blank = image;
    {
        QPainter painter(&image);
        // Returns an empty size for these cases; the painter's scope ends before the compare so
        // all painting is finished.
        QVERIFY(paintWizardPreview(painter, area, text).isEmpty());
    }
    // Comparing with the untouched copy proves no pixel changed.
    QCOMPARE(image, blank);
}

// Texts come from the same builders the wizards use, including empty inputs, with '&' passed as
// the separator.
void TestPmWizards::insertedTextsTypeset_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("root") << rootWizardText("3", "x+1");
    QTest::newRow("root without degree") << rootWizardText("", "x+1");
    QTest::newRow("limit") << limitWizardText("x", "0");
    QTest::newRow("integral") << integralWizardText("0", "1");
    QTest::newRow("bounds") << boundsWizardText("x^2", "0", "2");
    QTest::newRow("bounds without lower") << boundsWizardText("x", "", "5");
    QTest::newRow("bounds all empty") << boundsWizardText("", "", "");
    QTest::newRow("derivative") << derivativeWizardText("x^2", "x=3");
    QTest::newRow("sum") << summationWizardText("i=1", "10");
    QTest::newRow("product empty") << productWizardText("", "");
    QTest::newRow("column vector") << columnVectorWizardText({"", "5"}, '&');
    QTest::newRow("empty column vector") << columnVectorWizardText({}, '&');
    QTest::newRow("matrix") << matrixWizardText({{"", "7"}, {"", "", "8"}}, '&');
    QTest::newRow("empty matrix") << matrixWizardText({}, '&');
    QTest::newRow("piecewise") << piecewiseWizardText({"x", "-x"}, {"x>0", "x<0"}, '&');
    QTest::newRow("empty piecewise") << piecewiseWizardText({}, {}, '&');
    QTest::newRow("scientific") << scientificWizardText("", "", "0.00012", "");
}

// Each text must parse unless it is empty, get non-negative bounds, and draw onto an image.
void TestPmWizards::insertedTextsTypeset()
{
    QFETCH(QString, text);
    PmEngine engine;
    PmOptions options(0);
    QVERIFY(engine.parseEquation(text, &options) || text.isEmpty());
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PmMetrics box = engine.equationBounds(&painter, options);
    QVERIFY(box.width >= 0 && box.height >= 0);
    engine.drawEquation(&painter, 10, 100, options);
}

// With PM_GRAB_FOLDER set, every form is saved there as a picture to look at.
void TestPmWizards::grabForms()
{
    const QString folder = qEnvironmentVariable("PM_GRAB_FOLDER");
    if (folder.isEmpty())
        QSKIP("set PM_GRAB_FOLDER to save pictures of the forms");
    for (const WizardRow &row : allWizards()) {
        std::unique_ptr<QDialog> dialog(row.make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The file is the row name plus ".png", e.g. "column vector.png"; a failed save fails the
        // test.
        QVERIFY(dialog->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(row.name)
                                    + QStringLiteral(".png")));
    }
}

PM_TEST_MAIN(TestPmWizards)
#include "tst_pmwizards.moc"
