#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "WholeFile.h"

Q_DECLARE_METATYPE(FileWrite)
Q_DECLARE_METATYPE(InPlaceWrite)

// Files written whole or not at all, for documents and exports alike.
class WholeFileTest : public QObject {
    Q_OBJECT
private slots:
    void aFileIsReplacedOnlyWhenComplete_data();
    void aFileIsReplacedOnlyWhenComplete();
    void aFailedFlushIsNotWritten();
};

void WholeFileTest::aFileIsReplacedOnlyWhenComplete_data()
{
    QTest::addColumn<QString>("target");     // below the test folder
    QTest::addColumn<bool>("produced");      // the writer made its content
    QTest::addColumn<InPlaceWrite>("inPlace");
    QTest::addColumn<FileWrite>("result");
    QTest::addColumn<QByteArray>("afterwards");
    for (InPlaceWrite inPlace : {InPlaceWrite::Refused, InPlaceWrite::Allowed}) {
        const char* mode = inPlace == InPlaceWrite::Refused ? "" : ", in place allowed";
        QTest::addRow("written%s", mode) << "old.txt" << true << inPlace << FileWrite::Written
                                         << QByteArray("new");
        QTest::addRow("content not made%s", mode) << "old.txt" << false << inPlace
                                                  << FileWrite::NotWritten << QByteArray("old");
        QTest::addRow("folder missing%s", mode) << "missing/new.txt" << true << inPlace
                                                << FileWrite::NotOpened << QByteArray();
        QTest::addRow("a folder of that name%s", mode) << "folder" << true << inPlace
                                                       << FileWrite::NotOpened << QByteArray();
    }
}

void WholeFileTest::aFileIsReplacedOnlyWhenComplete()
{
    QFETCH(QString, target);
    QFETCH(bool, produced);
    QFETCH(InPlaceWrite, inPlace);
    QFETCH(FileWrite, result);
    QFETCH(QByteArray, afterwards);
    QTemporaryDir dir;
    {
        QFile old(dir.filePath("old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString path = dir.filePath(target);
    const FileWrite written = WriteWholeFile(
        path,
        [produced](QIODevice& file) {
            file.write(produced ? "new" : "ne");
            return produced;
        },
        inPlace);
    QCOMPARE(written, result);
    QFile file(path);
    if (afterwards.isNull()) {
        QVERIFY(!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty());
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), afterwards);
    }
    // No temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.txt"});
}

// A device that takes every write into its buffer and fails when the buffer
// is flushed, as a full disk does: the content did not reach it.
void WholeFileTest::aFailedFlushIsNotWritten()
{
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full on this machine");
    const FileWrite written = FillFile(full, [](QIODevice& device) {
        return device.write("a small document") == 16;
    });
    QCOMPARE(written, FileWrite::NotWritten);
}

QTEST_MAIN(WholeFileTest)
#include "WholeFileTest.moc"
