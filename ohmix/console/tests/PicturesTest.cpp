/*
 * Checks the picture collection behind FindPicture, PictureSource and WindowIcon. Each listed XPM
 * name yields a 22 by 22 image with its given colour count and an alpha channel. Lookups match the
 * whole name exactly, PictureSource hands back the same built image on every call, and the window
 * icon offers a single 16 by 18 size.
 */
#include "Pictures.h"

#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyNamedPictureIsInTheCollection_data();
    void everyNamedPictureIsInTheCollection();
    void otherNamesFindNothing_data();
    void otherNamesFindNothing();
    void aPictureIsBuiltOnce();
    void windowIconIsSixteenByEighteen();
};

void PicturesTest::everyNamedPictureIsInTheCollection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colours");
    const QList<QPair<const char*, int>> table = {
        {"editcopy.xpm", 8},   {"editcut.xpm", 4},     {"editpaste.xpm", 8},
        {"editredo.xpm", 8},   {"editundo.xpm", 8},    {"filenew.xpm", 8},
        {"fileopen.xpm", 8},   {"fileprint.xpm", 89},  {"filesave.xpm", 8},
        {"textbold.xpm", 2},   {"textcenter.xpm", 2},  {"textitalic.xpm", 2},
        {"textjustify.xpm", 2}, {"textleft.xpm", 2},   {"textright.xpm", 2},
        {"textunder.xpm", 2}};
    // Each table entry becomes one data row tagged with the picture's name.
    for (const auto& [name, colours] : table)
        QTest::newRow(name) << QString(name) << colours;
}

void PicturesTest::everyNamedPictureIsInTheCollection()
{
    QFETCH(QString, name);
    QFETCH(int, colours);
    const QImage image = FindPicture(name);
    QCOMPARE(image.size(), QSize(22, 22));
    // The colour count checks that the image keeps its palette, for example 89 colours for the
    // print picture and 2 for the text pictures.
    QCOMPARE(image.colorCount(), colours);
    QVERIFY(image.hasAlphaChannel());
}

void PicturesTest::otherNamesFindNothing_data()
{
    QTest::addColumn<QString>("name");
    // A different extension or letter case finds nothing, so lookup is by exact name.
    QTest::newRow("other extension") << "filenew.png";
    QTest::newRow("letter case") << "FileNew.xpm";
    QTest::newRow("unknown") << "fileclose.xpm";
    QTest::newRow("empty") << "";
}

void PicturesTest::otherNamesFindNothing()
{
    QFETCH(QString, name);
    QVERIFY(FindPicture(name).isNull());
    QVERIFY(PictureSource().data(name).isNull());
}

void PicturesTest::aPictureIsBuiltOnce()
{
    const QImage first = PictureSource().data("filenew.xpm");
    const QImage second = PictureSource().data("filenew.xpm");
    QVERIFY(!first.isNull());
    // An equal cache key shows the second call returns the image kept from the first rather than a
    // newly built one.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    // FindPicture's result carries a different cache key, so it is not the image PictureSource
    // keeps.
    QVERIFY(FindPicture("filenew.xpm").cacheKey() != first.cacheKey());
}

void PicturesTest::windowIconIsSixteenByEighteen()
{
    const QList<QSize> sizes = WindowIcon().availableSizes();
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first(), QSize(16, 18));
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
