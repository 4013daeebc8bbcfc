#ifndef OHMIX_EDITOR_POWERMAIN_H
#define OHMIX_EDITOR_POWERMAIN_H

#include <array>
#include <iosfwd>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class CanvasView;
class QAction;
class QDataStream;
class QGraphicsScene;
class QLabel;
class QMenu;
class QToolBar;

// The network editor's main window: it owns the canvas (a scene of
// 710 x 530) and its view, defines every action of the editor (menus, tool
// bar and the actions the items' context menus show), keeps the status bar,
// the window settings and the recent documents, and registers EditorNet with
// the interpreter as "enet" while it exists.
class PowerMain : public QMainWindow {
    Q_OBJECT
public:
    explicit PowerMain(QWidget* parent = nullptr, const char* name = nullptr,
                       Qt::WindowFlags flags = {});
    ~PowerMain() override;

    // Builds EditorNet on the records of all items on mvaBase; with no bus
    // it empties EditorNet instead and returns false. Either way EditorNet
    // then stands for the drawing (EditorNetBuilt). Studies build through
    // BringEditorNetUpToDate, which calls this only after an edit.
    bool buildNet();
    void readSettings();
    void writeSettings();
    void updateRecentFilesMenu();
    // True while a solver run keeps the view disabled.
    bool runInProgress() const;
    // The "IO Error" warning with %1 replaced by the path, followed by ": "
    // and the system's reason when one is given; the named form shows the
    // path in place of a reason it is not given.
    void ioErrorBox(const QString& path, const QString& message, const QString& reason = {});
    void ioErrorBoxNamed(const QString& path, const QString& message, const QString& reason = {});
    // The case document's six sections (CaseDocument.h). Reading checks the
    // whole document before it builds anything; on success the buses take z
    // values from TopZ, the add actions follow the bus count and the canvas
    // is refitted. False when the document was refused (the stream's status
    // says whether its data ended early).
    void writeDocument(QDataStream& s);
    bool readDocument(QDataStream& s);
    // The drawing as a case for the network models, from the registries in
    // their key order. The raw case: EditorNet's three title lines, then the
    // bus, generator, branch (branch items, then the transformers' branch
    // records), transformer adjustment, area, two-terminal DC and switched
    // shunt sections, each closed by its terminator line. The demand and
    // supply files: one line per load item and per generator item.
    void writeRawCase(std::ostream& out);
    void writeDemandFile(std::ostream& out);
    void writeSupplyFile(std::ostream& out);

    QGraphicsScene* canvas = nullptr;
    CanvasView* canvasView = nullptr;
    QString fileName;
    QStringList recentFiles;
    static constexpr int MaxRecentFiles = 5;
    // The entries' identifiers in the Recent Files submenu (their places in
    // its action list), -1 until the entry exists.
    std::array<int, MaxRecentFiles> recentFileIds{-1, -1, -1, -1, -1};
    // The folder the file dialogs start in ("/recentPath").
    QString recentPath;
    // The MVA base of the drawing, its runs and both exports: the settings'
    // base, taken when the window is built and when Preferences change it.
    double mvaBase = 100.0;
    QLabel* zoomLabel = nullptr;

signals:
    // The window has closed and will be deleted.
    void closed();

public slots:
    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void fileSaveCase();
    void exportImage();
    void exportMat();
    void helpAbout();
    void runConfigParams();
    void runNewtonRaphsonPF();
    void runGaussSeidelPF();
    void runDCOPFFlexG();
    void runDCOPFFlexD();
    void runDCOPFFlexGD();
    void runGAOPF();
    void openRecentFile(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    QAction* action(const char* name) const;
    // Saves the drawing under `chosen`, else under fileName, else under a
    // name asked for; false when it was not written.
    bool saveDocument(const QString& chosen = QString());
    // The unsaved-changes question; true when the command goes on ("&Save"
    // only when the save succeeded).
    bool settleUnsavedChanges(const QString& question);
    // Save As's choice of a name; null when none was taken.
    QString chooseDocumentName();
    // Writes the document to path whole or not at all (WholeFile.h); on
    // success the document takes that name, on failure it keeps its own.
    bool writeDocumentFile(const QString& path);
    // Reads the document at path. A document it refuses leaves the drawing,
    // its name and its modified state as they were.
    bool openDocument(const QString& path);
    // readDocument's steps after the items have been built.
    void showReadDocument();
    // Empties the drawing (and so EditorNet) and clears `modified`.
    void clearDrawing();

    QMenu* recentFilesMenu = nullptr;
};

#endif
