#include "UserDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The standard answers of the dialog seam, run for real and closed by the
// test as soon as they are up; each save asks one overwrite question.
class UserDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDialogsNeverReadTheFilesTheyList_data();
    void fileDialogsNeverReadTheFilesTheyList();

private:
    QTemporaryDir settings;
};

// The history the dialogs save goes to the test's own folder, not the user's
// settings.
void UserDialogsTest::initTestCase()
{
    QVERIFY(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
}

void UserDialogsTest::fileDialogsNeverReadTheFilesTheyList_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("open") << 0;
    QTest::newRow("save") << 1;
    QTest::newRow("open, captioned") << 2;
    QTest::newRow("save, captioned") << 3;
}

// A file whose name says nothing and whose first bytes say "PDF": a provider
// that reads files names it a PDF document. Reading is what hangs a dialog
// on /proc/kmsg.
void UserDialogsTest::fileDialogsNeverReadTheFilesTheyList()
{
    QFETCH(int, which);
    QTemporaryDir dir;
    const QString file = dir.filePath("report");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    }
    const QString contentType =
        QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent).comment();
    QVERIFY(!contentType.isEmpty());

    QString typeShown;
    bool found = false;
    bool asksOverwrite = false;
    std::function<void()> inspect = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, inspect);
            return;
        }
        found = true;
        asksOverwrite = dialog->acceptMode() == QFileDialog::AcceptSave &&
                        !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (QAbstractFileIconProvider* icons = dialog->iconProvider())
            typeShown = icons->type(QFileInfo(file));
        dialog->reject();
    };
    QTimer::singleShot(0, inspect);

    UserDialogs standard;
    QString chosen = "unset";
    switch (which) {
    case 0: chosen = standard.openFileName(nullptr, dir.path(), "All Files (*)"); break;
    case 1: chosen = standard.saveFileName(nullptr, dir.path(), "All Files (*)"); break;
    case 2: chosen = standard.openFileNamed(nullptr, "Open", dir.path(), "All Files (*)"); break;
    default: chosen = standard.saveFileNamed(nullptr, "Save", dir.path(), "All Files (*)"); break;
    }
    QVERIFY(found);
    // The captioned save's caller (the network editor) asks that question itself.
    QCOMPARE(asksOverwrite, which == 1);
    QVERIFY(chosen.isEmpty());
    QVERIFY(!typeShown.isEmpty());
    QVERIFY2(typeShown != contentType, qPrintable(typeShown));
}

QTEST_MAIN(UserDialogsTest)
#include "UserDialogsTest.moc"
