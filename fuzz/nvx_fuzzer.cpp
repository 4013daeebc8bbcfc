// Fuzz target: opening a case document (.nvx). The input is a whole file,
// header and six sections, read as the editor's Open reads it: the header,
// then PowerMain::readDocument on the window's canvas, then the editor's
// network built on the items. A refused document must leave no item behind;
// an accepted one is written again, and the written document must pass the
// reader's check. One offscreen window serves the whole run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGraphicsScene>
#include <QSettings>
#include <QTemporaryDir>

#include "CanvasView.h"
#include "CaseDocument.h"
#include "DiscardConsole.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "PowerMain.h"

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "nvx_fuzzer: %s\n", what);
        std::abort();
    }
}

PowerMain* EditorMain = nullptr;
// What the canvas holds without any item: the view's guide and mask lines.
qsizetype ViewLines = 0;

// The application and the editor window, made on the first input; the window
// reads its settings from an empty folder.
PowerMain& Window()
{
    if (!EditorMain) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "nvx_fuzzer";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        EditorMain = new PowerMain(nullptr, "Net Editor");
        EditorWindow = EditorMain;
        ViewLines = EditorMain->canvas->items().size();
    }
    return *EditorMain;
}

// No item, and no network pointing into the records of deleted ones.
bool NoItems(const PowerMain& window)
{
    return EditorNet.Buses.empty() && BusItems.isEmpty() && GeneratorItems.isEmpty() && LoadItems.isEmpty() &&
           CapacitorItems.isEmpty() && BranchItems.isEmpty() && TransformerItems.isEmpty() &&
           window.canvas->items().size() == ViewLines;
}

// The drawing written as a document, header included.
QByteArray Written()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(DocumentStreamVersion);
    WriteDocumentHeader(s);
    WriteCaseDocument(s);
    return bytes;
}

bool PassesCheck(const QByteArray& document)
{
    QDataStream s(document);
    return ReadDocumentHeader(s) == DocumentHeader::Readable && CheckCaseDocument(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PowerMain& window = Window();
    DiscardConsole console;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                               static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QDataStream s(&file);
    if (ReadDocumentHeader(s) != DocumentHeader::Readable)
        return 0;

    window.canvasView->clearAll();
    if (window.readDocument(s)) {
        window.buildNet();
        Require(PassesCheck(Written()), "a document read back is refused once written");
    } else {
        Require(NoItems(window), "a refused document left items on the canvas");
    }
    window.canvasView->clearAll();
    Require(NoItems(window), "clearing the canvas left items behind");
    return 0;
}
