#ifndef OHMIX_EDITOR_POWERMAIN_H
#define OHMIX_EDITOR_POWERMAIN_H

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

    // Builds EditorNet on the records of all items (MVA base 100); with no
    // bus it empties EditorNet instead and returns false.
    bool buildNet();
    void readSettings();
    void writeSettings();
    void updateRecentFilesMenu();
    // True while a solver run keeps the view disabled.
    bool runInProgress() const;
    // The "IO Error" warning with %1 replaced by the path; the named form
    // first appends ": " and the path to the message.
    void ioErrorBox(const QString& path, const QString& message);
    void ioErrorBoxNamed(const QString& path, const QString& message);
    // The case document's six sections (CaseDocument.h). Reading checks the
    // whole document before it builds anything; on success the buses take z
    // values from TopZ, the add actions follow the bus count and the canvas
    // is refitted. False when the document was refused (the stream's status
    // says whether its data ended early).
    void writeDocument(QDataStream& s);
    bool readDocument(QDataStream& s);

    QGraphicsScene* canvas = nullptr;
    CanvasView* canvasView = nullptr;
    QString fileName;
    QStringList recentFiles;
    // The folder the file dialogs start in ("/recentPath").
    QString recentPath;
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
    // Saves the drawing; false when it was not written.
    bool saveDocument();
    // The unsaved-changes question; true when the command goes on ("&Save"
    // only when the save succeeded).
    bool settleUnsavedChanges(const QString& question);
    // Save As's choice of a name; true when fileName took one.
    bool chooseDocumentName();
    // Writes the document to fileName whole or not at all (WholeFile.h).
    bool writeDocumentFile();
    // Reads the document at path; on failure the drawing is empty (or, when
    // the file is no readable document at all, as it was).
    bool openDocument(const QString& path);
    // Empties the drawing (and so EditorNet) and clears `modified`.
    void clearDrawing();

    QMenu* recentFilesMenu = nullptr;
    QList<QAction*> recentFileActions;
};

#endif
