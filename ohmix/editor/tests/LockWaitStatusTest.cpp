#include <QtTest>

#include <filesystem>
#include <fstream>

#include "FileLock.h"
#include "FileLockedHere.h"
#include "TestFolder.h"
#include "ThreeBusDrawing.h"

namespace {

struct LockWaitRestored {
    LockWaitPolicy saved = LockWait();
    ~LockWaitRestored() { LockWait() = saved; }
};

// A file of the folder that has a second name, so that a write replaces its
// text in place, under the file's lock.
std::string LinkedFile(const TestFolder& folder, const std::string& name)
{
    std::ofstream(folder / name) << "old";
    std::filesystem::create_hard_link(folder / name, folder / (name + ".link"));
    return folder / name;
}

std::string Text(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The editor's writes meet a file that another process holds locked: the
// status bar says that they wait while they wait, the console is told as
// before, and the write's outcome follows.
class LockWaitStatusTest : public QObject {
    Q_OBJECT
private slots:
    void eachWriteSaysItWaitsUntilTheLockIsFree_data();
    void eachWriteSaysItWaitsUntilTheLockIsFree();
    void aSaveThatGivesUpSaysWhy();
};

void LockWaitStatusTest::eachWriteSaysItWaitsUntilTheLockIsFree_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");  // the name given to the save dialog
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("document") << "fileSaveAsAction" << "case.nvx" << "case.nvx"
                              << "Successfully saved to \"case.nvx\"";
    QTest::newRow("case data") << "fileSaveCaseAction" << "case" << "case.sup"
                               << "Case Data Saved in  \"case.raw\"  \"case.dmd\"  \"case.sup\"";
    // Its outcome is said only where it fails: the bar's message comes back.
    QTest::newRow("MatPower") << "fileExportMat" << "case.m" << "case.m" << "Before the write";
    QTest::newRow("image") << "fileExportImage" << "case.png" << "case.png"
                           << "Image successfully exported!";
}

void LockWaitStatusTest::eachWriteSaysItWaitsUntilTheLockIsFree()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, locked);
    QFETCH(QString, outcome);
    const TestFolder folder;
    const std::string path = LinkedFile(folder, locked.toStdString());
    FileLockedHere holder(path);
    QVERIFY(holder.held());
    ThreeBuses editor;
    editor.view()->modified = false;  // the MatPower export wants a saved drawing
    editor.dialogs.fileNames << QString::fromStdString(folder / chosen.toStdString());
    editor.dialogs.choices << 0;  // overwrite the file there
    editor.window->statusBar()->showMessage("Before the write");

    const LockWaitRestored restored;
    QStringList console;
    LockWait().notice = [&](const std::string& message) { console << QString::fromStdString(message); };
    // The bar as it is painted between the writer's tries; the holder lets
    // go at the first.
    QStringList shownWhileWaiting;
    LockWait().pause = [&] {
        shownWhileWaiting << editor.status();
        holder.letGo();
    };
    editor.trigger(action.toLatin1().constData());

    const QString waiting = QString::fromStdString("waiting for " + path + ": it is locked by another process");
    QCOMPARE(console, QStringList(waiting));
    QCOMPARE(shownWhileWaiting, QStringList(waiting));
    QCOMPARE(editor.status(), outcome);
    QVERIFY(Text(path) != "old");
    QVERIFY(editor.dialogs.warnings.isEmpty());
}

// Held for the whole of the wait: the bar says the save waits as the wait
// begins, then the failure follows the box; the document keeps its text.
void LockWaitStatusTest::aSaveThatGivesUpSaysWhy()
{
    const TestFolder folder;
    const std::string path = LinkedFile(folder, "case.nvx");
    FileLockedHere holder(path);
    QVERIFY(holder.held());
    ThreeBuses editor;
    editor.dialogs.fileNames << QString::fromStdString(path);
    editor.dialogs.choices << 0;

    const LockWaitRestored restored;
    LockWait().limit = std::chrono::milliseconds(0);
    QStringList shownAtNotice;
    LockWait().notice = [&](const std::string&) { shownAtNotice << editor.status(); };
    editor.trigger("fileSaveAsAction");

    const QString reason = "it is locked by another process";
    QCOMPARE(shownAtNotice, QStringList(QString::fromStdString("waiting for " + path + ": ") + reason));
    QCOMPARE(editor.dialogs.warnings.size(), 1);
    QVERIFY2(editor.dialogs.warnings.first().endsWith(reason), qPrintable(editor.dialogs.warnings.first()));
    QCOMPARE(editor.status(), QString("Failure: document has not been saved!"));
    QCOMPARE(Text(path), std::string("old"));
}

QTEST_MAIN(LockWaitStatusTest)
#include "LockWaitStatusTest.moc"
