/*
 * Runs the editor's save and export actions against an 8 KB tmpfs that is mounted on a temporary
 * folder and filled to its last byte. Each test then checks the status text, the warnings the
 * dialog stub recorded, the bytes of the files and the list of files left on the disk. TinyDisk
 * owns the mount for one test function. A test skips when the mount fails, as it does without the
 * right to mount or off Linux, where mounted stays false.
 */
#include <cerrno>

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "ThreeBusDrawing.h"

namespace {

// A file system of 8 KB mounted on a temporary folder (root only; where it
// cannot be mounted the tests skip). `fill` takes its last free byte.
struct TinyDisk {
    QTemporaryDir dir;
    bool mounted = false;

    TinyDisk()
    {
#ifdef __linux__
        // The size=8k option caps the tmpfs; a failed mount returns nonzero and leaves mounted
        // false.
        mounted = dir.isValid() &&
                  ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                          "size=8k") == 0;
#endif
    }
    // The destructor body runs before the member dir is destroyed, so the mount is detached before
    // QTemporaryDir removes the folder; MNT_DETACH lets the unmount go ahead while files on it are
    // still open.
    ~TinyDisk()
    {
#ifdef __linux__
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
#endif
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void fill() const
    {
        QFile pad(path("pad"));
        pad.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(512, 'x');
        // Unbuffered writes reach the file system at once, so write returns -1 as soon as the disk
        // is full and the loop stops; the pad file stays on the disk.
        while (pad.write(block) > 0) {
        }
    }
    // Names only, sorted, so a test can compare the whole set of files left on the disk.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Saves and exports on a disk without room: nothing already on it is lost,
// nothing cut is left behind, and the failure is said.
class FullDiskTest : public QObject {
    Q_OBJECT
private slots:
    void saveKeepsTheDocumentAndTheWindow();
    void exportsReportTheFailure_data();
    void exportsReportTheFailure();
};

void FullDiskTest::saveKeepsTheDocumentAndTheWindow()
{
    TinyDisk disk;
    if (!disk.mounted)
        QSKIP("cannot mount a small file system here");
    ThreeBuses editor;
    const QString document = disk.path("doc.nvx");
    editor.dialogs.fileNames << document;
    editor.trigger("fileSaveAsAction");
    // A first Save As on the still empty disk succeeds and gives the reference bytes of the
    // document.
    QCOMPARE(editor.status(), QString("Successfully saved to \"doc.nvx\""));
    const QByteArray saved = Bytes(document);
    QVERIFY(saved.size() > 1000);
    disk.fill();

    // Adding a bus marks the drawing as modified, so the following Save has something to write.
    editor.addBus(QPoint(324, 450));
    editor.trigger("fileSaveAction");
    QCOMPARE(editor.status(), QString("Failure: document has not been saved!"));
    QCOMPARE(editor.dialogs.warnings,
             QStringList{"IO Error: Error writing to file " + document +
                         ": No space left on device"});
    // The failed save must not have truncated or partly rewritten the existing file.
    QCOMPARE(Bytes(document), saved);
    QVERIFY(editor.view()->modified);

    // Save As to the full disk: the document keeps its name and caption.
    editor.dialogs.fileNames << disk.path("other.nvx");
    editor.trigger("fileSaveAsAction");
    QCOMPARE(editor.status(), QString("Failure: document has not been saved!"));
    QCOMPARE(editor.window->fileName, document);
    QCOMPARE(editor.window->windowTitle(), QString("K A V R I N - doc.nvx"));
    // No other.nvx is left on the disk, not even an empty one.
    QCOMPARE(disk.files(), (QStringList{"doc.nvx", "pad"}));

    // "&Save" in the closing question fails too: the window stays open.
    editor.dialogs.choices << 0;
    editor.window->close();
    // Runs any deleteLater the close posted, so a window scheduled for deletion would already be
    // gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.window);
    QCOMPARE(EditorWindow, editor.window.data());
    QCOMPARE(Bytes(document), saved);
}

void FullDiskTest::exportsReportTheFailure_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("file"); // the one the box names
    QTest::newRow("case") << "fileSaveCaseAction" << "Failure: case data has not been saved!"
                          << "net.raw";
    QTest::newRow("matpower") << "fileExportMat" << "Failure: MatPower file has not been exported!"
                              << "net.m";
    QTest::newRow("image") << "fileExportImage" << "Failure: image has not been exported!"
                           << "net.jpg";
}

void FullDiskTest::exportsReportTheFailure()
{
    QFETCH(QString, action);
    QFETCH(QString, status);
    QFETCH(QString, file);
    TinyDisk disk;
    if (!disk.mounted)
        QSKIP("cannot mount a small file system here");
    ThreeBuses editor;
    editor.view()->modified = false;
    disk.fill();
    // The stub hands back a name without extension; each export adds its own, and that full name
    // is what the file column expects in the warning.
    editor.dialogs.fileNames << disk.path("net");
    editor.trigger(action.toLatin1());
    QCOMPARE(editor.status(), status);
    QCOMPARE(editor.dialogs.warnings, QStringList{"IO Error: Error writing to file " + disk.path(file) +
                                                  ": No space left on device"});
    // Only the pad remains, and for case data the single warning names only net.raw.
    QCOMPARE(disk.files(), QStringList{"pad"});
}

QTEST_MAIN(FullDiskTest)
#include "FullDiskTest.moc"
