#pragma once
// The main window: menu, accelerators, toolbar and a one-pane status bar around the board
// view. It routes every command to the first of view, document, frame and application that
// handles it, and evaluates the enable rules whenever the state may have changed.

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <map>

#include "LevelCollection.h"
#include "QuovixDoc.h"
#include "Solve.h"
#include "SolveProgressDlg.h"
#include "optimizer/Line.h"

class CQuovixApp;
class CQuovixView;
class CLevelListDock;
class CProgressKeeper;
class CRecentFilesMenu;

struct CRecentFile;
class CQtPlatform;
class QAction;
class QLabel;

constexpr int FRAME_WIDTH = 450;
constexpr int FRAME_HEIGHT = 550;

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame(CQuovixApp& app, CQuovixDoc& doc, CQtPlatform& platform);

    CQuovixView* GetView() const { return m_pView; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    // The action of a menu or toolbar command, or null.
    QAction* GetAction(int nID) const;

    // Pane 0 of the status bar: the push and move counts, which prompts never hide.
    void SetPaneText(const QString& text);
    QString GetPaneText() const;
    // The status bar's passing message: menu prompts, tool tips, the edit cursor's cell.
    QString GetMessageText() const;
    // The status bar's note while a tool is chosen; empty in play.
    QString GetEditHint() const;
    // The caption: the document title with the mark of unsaved changes, a hyphen between
    // spaces, then the program's title.
    void SetDocumentTitle(const QString& title);

    // Runs a command as a menu item, button or accelerator would.
    void OnCommand(int nID);
    // Enables every action by its command's enable rule.
    void UpdateCommandUI();

    CRecentFilesMenu& GetRecentFiles() const { return *m_pRecentFiles; }
    // Opens a file's level (counted from 1) without asking for the file, and notes it among
    // the recent files; false when the file cannot be read.
    bool OpenFile(const QString& path, int nLevel);
    CLevelListDock& GetLevelList() const { return *m_pLevelList; }
    CProgressKeeper& GetProgress() const { return *m_pProgress; }
    // The level shown, counted from 1, and the number of levels of its file; 0 and 0 when
    // the level does not come from a file of levels the window has open.
    int CurrentLevel() const;
    int LevelCount() const;

    // Gives the keys back to the board, as after every dialog.
    void ReturnFocusToBoard();

    // The bytes of stored search nodes a solve may use; 0: no limit.
    void SetSearchBudget(uint64_t nBytes) { m_nSearchBudget = nBytes; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    struct CCommandHandler
    {
        std::function<void()> onCommand;
        std::function<bool()> onUpdate;   // null: always enabled
        std::function<bool()> isChecked = nullptr;   // null: not a command that shows checked
    };

    void PreCreateWindow();
    void OnCreate();
    void MapCommands();
    QAction* ActionFor(int nID);
    bool IsEnabled(int nID) const;

    // Asks about a drawn level that was not saved; false when the user cancelled.
    bool SaveModified();
    void OnFileNew();
    void OnFileOpen();
    void OnSolve(ESolveMode mode);
    // Improves the recorded line, which must solve the level from the start, and puts the better
    // solution in its place, the cursor at the start.
    void OnImproveSolution(EOptimizeMetric metric);
    // The menus, the toolbar, the board and the level list: off while a search runs.
    void SetInputEnabled(bool bEnabled);
    // Runs a search behind its progress dialog, the window's other input kept away meanwhile.
    CSolveOutcome RunBehindProgress(CSolveProgressDlg& dialog, const CSolveProgressDlg::CSearch& search);
    // After a search: closes the window when the close box stopped the search; true then.
    bool CloseIfAsked();
    void OnOpenRecentFile(const CRecentFile& file);
    bool OnSaveLevel(bool bAs);
    // Shows level nIndex (from 0) of the open file, read anew if it changed on disk, since a
    // save moves the levels after the one saved.
    void ShowLevel(int nIndex);
    void OnLevelChosen(int nIndex);
    void UpdateLevelList();
    void ShowWhyUnplayable(bool bEditing);
    void OnLevelSolutions();
    void OnWriteSolutions();
    // Where the text below level nIndex of the open file ends: the next level, or the end.
    size_t LevelTextEnd(int nIndex) const;
    bool InCollection() const;
    void OnCopyLevel();
    void OnPasteLevel();
    void OnCopySolution();
    void OnPasteSolution();

    CQuovixApp& m_app;
    CQuovixDoc& m_doc;
    CQtPlatform& m_platform;
    CQuovixView* m_pView;
    QToolBar* m_pToolBar = nullptr;
    bool m_bStrongImproves = false;   // the strong solve improves its solution before showing it
    QLabel* m_pPane = nullptr;
    QLabel* m_pEditHint = nullptr;   // shown in edit mode: how to leave it
    CLevelListDock* m_pLevelList = nullptr;
    CLevelCollection m_collection;
    CRecentFilesMenu* m_pRecentFiles = nullptr;
    CProgressKeeper* m_pProgress = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<int, CCommandHandler> m_handlers;
    uint64_t m_nSearchBudget;
    CSolveProgressDlg* m_pSolveDialog = nullptr;   // while a search runs
    bool m_bCloseAfterSolve = false;
    QString m_strWhyShown;   // the reason the message area shows, if any
};
