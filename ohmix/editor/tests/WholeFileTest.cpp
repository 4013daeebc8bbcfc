#include <cerrno>
#include <cstring>

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "WholeFile.h"

Q_DECLARE_METATYPE(FileWrite)

// Files written whole or not at all, for documents and exports alike.
class WholeFileTest : public QObject {
    Q_OBJECT
private slots:
    void aFileIsReplacedOnlyWhenComplete_data();
    void aFileIsReplacedOnlyWhenComplete();
};

void WholeFileTest::aFileIsReplacedOnlyWhenComplete_data()
{
    QTest::addColumn<QString>("target");     // below the test folder, or absolute
    QTest::addColumn<bool>("produced");      // the writer made its content
    QTest::addColumn<FileWrite>("result");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("afterwards");
    QTest::newRow("written") << "old.txt" << true << FileWrite::Written << QString()
                             << QByteArray("new");
    QTest::newRow("content not made") << "old.txt" << false << FileWrite::NotWritten << QString()
                                      << QByteArray("old");
    QTest::newRow("folder missing") << "missing/new.txt" << true << FileWrite::NotOpened
                                    << QString::fromLocal8Bit(std::strerror(ENOENT)) << QByteArray();
    QTest::newRow("a folder of that name") << "folder" << true << FileWrite::NotOpened
                                           << QString::fromLocal8Bit(std::strerror(EISDIR))
                                           << QByteArray();
    // A device that refuses every write, as a full disk does.
    if (QFile::exists("/dev/full"))
        QTest::newRow("device failing on write")
            << "/dev/full" << true << FileWrite::NotWritten
            << QString::fromLocal8Bit(std::strerror(ENOSPC)) << QByteArray();
}

void WholeFileTest::aFileIsReplacedOnlyWhenComplete()
{
    QFETCH(QString, target);
    QFETCH(bool, produced);
    QFETCH(FileWrite, result);
    QFETCH(QString, reason);
    QFETCH(QByteArray, afterwards);
    QTemporaryDir dir;
    {
        QFile old(dir.filePath("old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString path = QDir(dir.path()).filePath(target);
    QString given;
    const FileWrite written = WriteWholeFile(
        path,
        [produced](QIODevice& file) {
            file.write(produced ? "new" : "ne");
            return produced;
        },
        &given);
    QCOMPARE(written, result);
    QCOMPARE(given, reason);
    if (!afterwards.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), afterwards);
    }
    // No temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.txt"});
}

QTEST_MAIN(WholeFileTest)
#include "WholeFileTest.moc"
