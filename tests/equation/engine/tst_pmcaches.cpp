// The engine's caches change no pixel: every equation of the school corpus, typeset with the
// caches on and off, under several option sets, by fresh engines and by one engine reused
// from equation to equation, gives the same image.
#include "pmengine.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

QStringList schoolCorpus()
{
    QStringList texts;
    QFile school(QStringLiteral(PM_TEST_DATA "/engine/school-equations.txt"));
    if (!school.open(QIODevice::ReadOnly | QIODevice::Text))
        return texts;
    for (const QByteArray &line : school.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            texts << QString::fromUtf8(line);
    }
    return texts;
}

QImage typeset(PmEngine &engine, const QString &text, const PmOptions &options)
{
    engine.parseEquation(text, &options);
    QImage image(360, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 10, 90, options);
    painter.end();
    return image;
}

// One image per text: fresh engines when fresh is set, else one engine for all.
QList<QImage> typesetAll(const QStringList &texts, const PmOptions &options, bool fresh)
{
    QList<QImage> images;
    PmEngine reused;
    for (const QString &text : texts) {
        if (fresh) {
            PmEngine engine;
            images << typeset(engine, text, options);
        } else {
            images << typeset(reused, text, options);
        }
    }
    return images;
}

} // namespace

class TestPmCaches : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sameImagesWithAndWithoutCaches_data();
    void sameImagesWithAndWithoutCaches();
};

void TestPmCaches::cleanup()
{
    PmCaches::setAll(true);
}

void TestPmCaches::sameImagesWithAndWithoutCaches_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("fresh");
    for (const bool fresh : {true, false}) {
        const char *engines = fresh ? "fresh engines" : "one engine";
        for (int preset : {0, 1, 2})
            QTest::addRow("preset %d, %s", preset, engines) << preset << false << fresh;
        QTest::addRow("plain mode, %s", engines) << 0 << true << fresh;
    }
}

void TestPmCaches::sameImagesWithAndWithoutCaches()
{
    QFETCH(int, preset);
    QFETCH(bool, plain);
    QFETCH(bool, fresh);
    const QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    PmOptions options(preset);
    options.Font.setPointSize(18);
    options.plainMode = plain;

    PmCaches::setAll(false);
    const QList<QImage> without = typesetAll(texts, options, fresh);
    PmCaches::setAll(true);
    // Twice with the caches on: the second pass finds them filled.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<QImage> with = typesetAll(texts, options, fresh);
        QCOMPARE(with.size(), without.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(with.at(i) == without.at(i), qPrintable(texts.at(i)));
    }
}

QTEST_MAIN(TestPmCaches)
#include "tst_pmcaches.moc"
