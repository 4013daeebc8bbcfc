#ifndef OHMIX_EDITOR_POWERMAIN_H
#define OHMIX_EDITOR_POWERMAIN_H

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class CanvasView;
class QAction;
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

    QMenu* recentFilesMenu = nullptr;
    QList<QAction*> recentFileActions;
};

#endif
