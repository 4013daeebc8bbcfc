// Times the editor on large drawings, offscreen: opening a generated case
// document (File > Open Recent: read, check, build the items, build the
// editor's network, first paint) and clearing it again (File > New). Then the
// largest drawing is opened once more by a fresh process of this program, as
// the first document after the program starts ("fresh" row): what only a
// first open pays (fonts, caches, the heap's growth) shows there.
//
//   ohmix_drawing_bench [buses ...]     default: 118 2000 10000 13659
//   ohmix_drawing_bench --first buses   the fresh process's row only

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchRunner.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "GridDrawing.h"
#include "ItemRegistries.h"
#include "PowerMain.h"
#include "UserDialogs.h"

namespace {

// No box waits for a hand: a refused document is reported and the run fails.
class ReportingDialogs : public UserDialogs {
public:
    void warning(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    int choice(QWidget*, const QString& caption, const QString& text, const QStringList&,
               int, int escapeButton) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return escapeButton;
    }
};

void Settle() { QCoreApplication::processEvents(); }

// Processor seconds of this process since `start`: on a busy machine the
// wall time also counts the waits for a core.
double ProcessorSecondsSince(std::clock_t start) { return double(std::clock() - start) / CLOCKS_PER_SEC; }

bool Bench(PowerMain& window, const QString& folder, int buses, const char* row)
{
    GridDrawingCounts counts;
    const QByteArray bytes = GridDrawingDocument(buses, &counts);
    const QString path = folder + "/grid" + QString::number(buses) + ".nvx";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();

    window.recentFiles = {path};
    auto start = std::chrono::steady_clock::now();
    std::clock_t processor = std::clock();
    window.openRecentFile(0);
    Settle();
    const double open = SecondsSince(start);
    const double openProcessor = ProcessorSecondsSince(processor);
    if (BusItems.size() != buses) {
        std::fprintf(stderr, "%s was not opened\n", qPrintable(path));
        return false;
    }

    start = std::chrono::steady_clock::now();
    processor = std::clock();
    window.fileNew();
    Settle();
    const double clear = SecondsSince(start);
    const double clearProcessor = ProcessorSecondsSince(processor);
    if (!BusItems.isEmpty() || !BranchItems.isEmpty() || !TransformerItems.isEmpty())
        return false;

    const int items = counts.Buses + counts.Generators + counts.Loads + counts.Capacitors +
                      counts.Branches + counts.Transformers;
    std::printf("%7s %7d %7d %6d %6d %6d %6d %6d %6.2f %7.3f %7.3f %7.3f %7.3f\n", row,
                counts.Buses, items, counts.Generators, counts.Loads, counts.Capacitors, counts.Branches,
                counts.Transformers, bytes.size() / 1e6, open, openProcessor, clear,
                clearProcessor);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool first = argc == 3 && std::strcmp(argv[1], "--first") == 0;
    std::vector<int> sizes;
    for (int i = first ? 2 : 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {118, 2000, 10000, 13659};

    ReportingDialogs dialogs;
    InstallDialogs(&dialogs);
    QTemporaryDir folder;
    PowerMain* window = new PowerMain(nullptr, "Net Editor");
    EditorWindow = window;
    window->show();
    Settle();
    if (!first)
        std::printf("%7s %7s %7s %6s %6s %6s %6s %6s %6s %7s %7s %7s %7s\n", "process", "buses",
                    "items", "gens", "loads", "caps", "lines", "trafos", "MB", "open s", "cpu s",
                    "clear s", "cpu s");
    std::fflush(stdout);
    int status = 0;
    for (int buses : sizes)
        if (buses < 1 || !Bench(*window, folder.path(), buses, first ? "fresh" : "same"))
            status = 1;
    if (!first && status == 0) {
        // Its row goes straight to this program's output.
        QProcess fresh;
        fresh.setProcessChannelMode(QProcess::ForwardedChannels);
        fresh.start(QCoreApplication::applicationFilePath(),
                    {"--first", QString::number(*std::max_element(sizes.begin(), sizes.end()))});
        if (!fresh.waitForFinished(-1) || fresh.exitStatus() != QProcess::NormalExit ||
            fresh.exitCode() != 0)
            status = 1;
    }
    window->canvasView->modified = false;
    delete window;
    EditorWindow = nullptr;
    InstallDialogs(nullptr);
    return status;
}
