#ifndef OHMIX_TEXTEDITMW_H
#define OHMIX_TEXTEDITMW_H

#include <QMainWindow>
#include <QMap>
#include <QString>

class QAction;
class QComboBox;
class netEditMainWindow;
class QTabWidget;
class QTextEdit;

// The script editor: one plain-text page per file in a tab widget. Pages
// that hold unsaved text are only removed after the user was asked.
class textEditMW : public QMainWindow {
    Q_OBJECT
public:
    // `owner` is the console window that opened the editor (null for an
    // editor of its own); it forgets the editor when the editor closes.
    textEditMW(QWidget* parent, const QString& name, netEditMainWindow* owner = nullptr,
               Qt::WindowFlags flags = {});

    // The current page, or null when there is none.
    QTextEdit* currentEditor() const;
    void openFile(const QString& fileName);

public slots:
    void fileNew();
    void fileOpen();

protected:
    // Every page is closed in turn with its question; a cancelled question
    // keeps its page and the window.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void fileSave();
    void fileSaveAs();
    void filePrint();
    void fileClose();
    // Closes every page in turn, and with the last page the window.
    void fileExit();
    void editUndo();
    void editRedo();
    void editCut();
    void editCopy();
    void editPaste();
    void textBold();
    void textSize(const QString& size);

private:
    void createFileActions();
    void createEditActions();
    void createFormatActions();
    QTextEdit* addPage(const QString& label);
    bool savePage(QTextEdit* page);
    bool savePageAs(QTextEdit* page);
    bool closePage(QTextEdit* page);
    void removePage(QTextEdit* page);

    QAction* boldAction = nullptr;
    QComboBox* sizeCombo = nullptr;
    QTabWidget* tabs = nullptr;
    QMap<QTextEdit*, QString> fileNames;
    netEditMainWindow* owner;
    bool closingWindow = false;
};

#endif
