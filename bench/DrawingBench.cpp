// Times the editor on large drawings, offscreen: opening a generated case
// document (File > Open Recent: read, check, build the items, build the
// editor's network, first paint) and clearing it again (File > New). Then the
// largest drawing is opened once more by a fresh process of this program, as
// the first document after the program starts ("fresh" row): what only a
// first open pays (fonts, caches, the heap's growth) shows there. Fresh
// processes run FreshRuns times; their median open is held to the target of
// 1 s for 13,659 buses (processor seconds as well, for a busy machine).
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
        constexpr int FreshRuns = 5;
        std::vector<double> opens;
        std::vector<double> processors;
        for (int run = 0; run < FreshRuns && status == 0; ++run) {
            QProcess fresh;
            fresh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            fresh.start(QCoreApplication::applicationFilePath(),
                        {"--first", QString::number(*std::max_element(sizes.begin(), sizes.end()))});
            if (!fresh.waitForFinished(-1) || fresh.exitStatus() != QProcess::NormalExit ||
                fresh.exitCode() != 0) {
                status = 1;
                break;
            }
            const QByteArray row = fresh.readAllStandardOutput();
            std::fputs(row.constData(), stdout);
            // The row's open and processor seconds.
            const QList<QByteArray> fields = row.simplified().split(' ');
            if (fields.size() < 11) {
                status = 1;
                break;
            }
            opens.push_back(fields[9].toDouble());
            processors.push_back(fields[10].toDouble());
        }
        if (status == 0) {
            std::printf("%7s %7s %7s %6s %6s %6s %6s %6s %6s %7.3f %7.3f  (target 1 s at 13659 buses)\n",
                        "median", "", "", "", "", "", "", "", "", Median(opens), Median(processors));
        }
    }
    window->canvasView->modified = false;
    delete window;
    EditorWindow = nullptr;
    InstallDialogs(nullptr);
    return status;
}
