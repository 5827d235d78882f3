#include "MainFrame.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Collection.h"
#include "KeysDlg.h"
#include "LevelFile.h"
#include "LevelListDock.h"
#include "LevelSolutions.h"
#include "Lurd.h"
#include "LevelProgress.h"
#include "Pictures.h"
#include "ProgressKeeper.h"
#include "QtPlatform.h"
#include "QuovixApp.h"
#include "QuovixView.h"
#include "RecentFilesMenu.h"
#include "ResourceTables.h"
#include "SearchBudget.h"
#include "SolutionsDlg.h"
#include "SolveProgressDlg.h"
#include "Text.h"
#include "WholeFile.h"

namespace
{

// How long the strong solve improves its solution, when it does, before it shows it.
constexpr auto STRONG_IMPROVE_TIME = std::chrono::seconds(5);

unsigned OptimizerThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// The optimizer by moves on a solution just found, for STRONG_IMPROVE_TIME or until the
// dialog's Cancel; either way the best solution by then is the answer.
CSolveOutcome ImproveForAWhile(CQuovixDoc& doc, const CSolveOutcome& found, const CSearchLimits& limits,
                               COptimizeProgress& best)
{
    std::atomic<bool> stop{false}, done{false};
    CSearchLimits brief = limits;
    brief.m_pCancel = &stop;
    std::thread timer([&] {
        const auto end = std::chrono::steady_clock::now() + STRONG_IMPROVE_TIME;
        while (!done && !limits.m_pCancel->load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    CSolveOutcome better = doc.RunOptimize(EOptimizeMetric::Moves, found.m_steps, OptimizerThreads(), brief, &best);
    done = true;
    timer.join();
    better.m_nExpanded += found.m_nExpanded;
    better.m_stopReason = EStopReason::None;
    return better;
}


QString ResourceText(int nID, int nField)
{
    return QString::fromStdString(StringField(nID, nField));
}

// Swallows tool-tip events: a button whose string has no tool-tip part shows none, where Qt
// would fall back to the action's text.
class CNoToolTip : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Returning true ends the event here, before the button sees it.
        return pEvent->type() == QEvent::ToolTip || QObject::eventFilter(pWatched, pEvent);
    }
};

// A run is a walk and the pushes that follow it: back, its pushes go first and then its walk;
// forward, the walk and then the pushes, up to the next walk.
bool IsPush(std::optional<CLineStep> step)
{
    return step && step->IsPush();
}

void StepBackRun(CQuovixDoc& doc)
{
    while (IsPush(doc.Steps().Last()) && doc.StepBack()) {}
    while (doc.Steps().Last() && !IsPush(doc.Steps().Last()) && doc.StepBack()) {}
}

void StepForwardRun(CQuovixDoc& doc)
{
    while (doc.Steps().Next() && !IsPush(doc.Steps().Next()) && doc.StepForward()) {}
    while (IsPush(doc.Steps().Next()) && doc.StepForward()) {}
}

} // namespace

CMainFrame::CMainFrame(CQuovixApp& app, CQuovixDoc& doc, CQtPlatform& platform)
    : m_app(app)
    , m_doc(doc)
    , m_platform(platform)
    , m_pView(new CQuovixView(doc, platform, this))
    , m_nSearchBudget(DefaultSearchBudget())
{
    PreCreateWindow();
    OnCreate();
    MapCommands();
    setCentralWidget(m_pView);
    m_pView->setFocus();
    connect(m_pView, &CQuovixView::StateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_pRecentFiles, &CRecentFilesMenu::Chosen, this, &CMainFrame::OnOpenRecentFile);
    connect(m_pLevelList, &CLevelListDock::LevelChosen, this, &CMainFrame::OnLevelChosen);
    connect(m_pProgress, &CProgressKeeper::RecordChanged, this, &CMainFrame::UpdateLevelList);
    m_pProgress->OpenStore();
    m_pProgress->TakeOverSolvedMarks();
    connect(m_pView, &CQuovixView::CellPrompt, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    UpdateCommandUI();
}

void CMainFrame::PreCreateWindow()
{
    resize(FRAME_WIDTH, FRAME_HEIGHT);
    // On a first run the stored geometry is empty and restoreGeometry changes nothing, which
    // leaves the size set just before.
    restoreGeometry(CAppSettings::WindowGeometry());
    setWindowIcon(LoadFrameIcon());
}

QAction* CMainFrame::ActionFor(int nID)
{
    // A new id inserts a null pointer, which is filled through this reference. A later call for
    // the same id gets the same action, so a menu item and a toolbar button share one enabled
    // state and one check mark.
    QAction*& pAction = m_actions[nID];
    if (!pAction)
    {
        pAction = new QAction(this);
        // Field 0 of the command's string is the status bar text, field 1 the tool tip.
        pAction->setStatusTip(ResourceText(nID, 0));
        pAction->setToolTip(ResourceText(nID, 1));
        connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    }
    return pAction;
}

QAction* CMainFrame::GetAction(int nID) const
{
    // Looks the action up without making one: null for an id that ActionFor was never asked for.
    const auto it = m_actions.find(nID);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::OnCreate()
{
    for (const CMenuPopup& popup : MainMenu())
    {
        QMenu* pMenu = menuBar()->addMenu(QString::fromUtf8(popup.pszText));
        connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const CMenuItem& item : popup.items)
        {
            if (item.nID == ID_SEPARATOR)
            {
                pMenu->addSeparator();
                continue;
            }
            QAction* pAction = ActionFor(item.nID);
            // Qt shows the text after a tab as the item's shortcut column.
            pAction->setText(QString::fromUtf8(item.pszText));
            pMenu->addAction(pAction);
            if (item.nID == ID_APP_EXIT)
                m_pRecentFiles = new CRecentFilesMenu(pMenu, pAction);
        }
    }

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar%1").arg(IDW_TOOLBAR));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT));
    const QPixmap strip = LoadToolbarStrip();
    int nPicture = 0;
    for (int nID : MainToolbar())
    {
        if (nID == ID_SEPARATOR)
        {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* pAction = ActionFor(nID);
        pAction->setIcon(QIcon(strip.copy(nPicture++ * TOOLBAR_BUTTON_WIDTH, 0,
                                          TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT)));
        m_pToolBar->addAction(pAction);
        // The classic flat button, the picture with a few pixels round it: with the style's
        // larger buttons the last ones went into the overflow menu at the start width.
        m_pToolBar->widgetForAction(pAction)->setFixedSize(TOOLBAR_BUTTON_WIDTH + 7, TOOLBAR_BUTTON_HEIGHT + 7);
        if (StringField(nID, 1).empty())
            m_pToolBar->widgetForAction(pAction)->installEventFilter(new CNoToolTip(pAction));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    // The levels of the open file, at the side; it shows when a file of several opens.
    m_pLevelList = new CLevelListDock(this);
    m_pLevelList->SetBoard(m_pView);
    addDockWidget(Qt::RightDockWidgetArea, m_pLevelList);
    m_pLevelList->hide();

    // Pane 0: a permanent label that the document's counts go to. Prompts and tool tips pass
    // through the status bar's message area beside it and never hide it.
    m_pPane = new QLabel(QString::fromUtf8(LoadStringResource(IDS_IDLE_MESSAGE)), this);
    statusBar()->setObjectName(QStringLiteral("statusbar%1").arg(IDW_STATUS_BAR));
    // Wide enough for large counts at once, so that a new count never waits for a relayout.
    m_pPane->setMinimumWidth(m_pPane->fontMetrics().horizontalAdvance(QStringLiteral("推动 9999 次,移动 99999 次。")));
    statusBar()->addPermanentWidget(m_pPane);
    m_pEditHint = new QLabel(QStringLiteral("编辑中：单击鼠标右键回到游戏"), this);
    statusBar()->addPermanentWidget(m_pEditHint);
    m_pProgress = new CProgressKeeper(m_doc, m_platform, statusBar(), this);

    // Accelerators: commands without a handler (print, copy, pane switching) do nothing.
    for (const CAccelerator& accelerator : MainAccelerators())
    {
        QShortcut* pShortcut = new QShortcut(QKeySequence(QString::fromLatin1(accelerator.pszKey)), this);
        const int nID = accelerator.nID;
        connect(pShortcut, &QShortcut::activated, this, [this, nID] { OnCommand(nID); });
    }
}

void CMainFrame::MapCommands()
{
    CQuovixView* pView = m_pView;
    CQuovixDoc* pDoc = &m_doc;
    // The view's tools: always enabled; the chosen one shows checked.
    const auto toolChosen = [pView](uint8_t nTool) { return [pView, nTool] { return pView->GetTool() == nTool; }; };
    m_handlers[ID_TOOL_BLANK] = {[pView] { pView->OnToolBlank(); }, nullptr, toolChosen(CELL_FLOOR)};
    m_handlers[ID_TOOL_WALL] = {[pView] { pView->OnToolWall(); }, nullptr, toolChosen(CELL_WALL)};
    m_handlers[ID_TOOL_BOX] = {[pView] { pView->OnToolBox(); }, nullptr, toolChosen(CELL_BOX)};
    m_handlers[ID_TOOL_BOX_ON_GOAL] = {[pView] { pView->OnToolBoxOnGoal(); }, nullptr,
                                       toolChosen(CELL_BOX_ON_GOAL)};
    m_handlers[ID_TOOL_MAN] = {[pView] { pView->OnToolMan(); }, nullptr, toolChosen(CELL_MAN)};
    m_handlers[ID_TOOL_MAN_ON_GOAL] = {[pView] { pView->OnToolManOnGoal(); }, nullptr,
                                       toolChosen(CELL_MAN_ON_GOAL)};
    m_handlers[ID_TOOL_GOAL] = {[pView] { pView->OnToolGoal(); }, nullptr, toolChosen(CELL_GOAL)};
    // The view's zoom.
    m_handlers[ID_VIEW_ZOOM_IN] = {[pView] { pView->ZoomIn(); }, nullptr};
    m_handlers[ID_VIEW_ZOOM_OUT] = {[pView] { pView->ZoomOut(); }, nullptr};
    m_handlers[ID_VIEW_ZOOM_FIT] = {[pView] { pView->ZoomToFit(); }, nullptr};
    m_handlers[ID_VIEW_CLASSIC] = {[pView] { pView->SetClassicView(!pView->IsClassicView()); }, nullptr,
                                   [pView] { return pView->IsClassicView(); }};
    // The document's commands; New and Open first ask about unsaved work, and a solve runs
    // its search on a worker thread.
    m_handlers[ID_FILE_NEW] = {[this] { OnFileNew(); }, nullptr};
    m_handlers[ID_FILE_OPEN] = {[this] { OnFileOpen(); }, nullptr};
    m_handlers[ID_FILE_SAVE] = {[this] { OnSaveLevel(false); }, nullptr};
    m_handlers[ID_FILE_SAVE_AS] = {[this] { OnSaveLevel(true); }, nullptr};
    m_handlers[ID_SAVE_POSITION] = {[this] {
                                        if (const auto chosen = m_doc.OnSavePositionAs())
                                            m_pRecentFiles->Add({QString::fromStdString(chosen->strPathName)});
                                    },
                                    nullptr};
    m_handlers[ID_STEP_FORWARD] = {[pDoc] { pDoc->StepForward(); },
                                   [pDoc] { return pDoc->OnUpdateStepForward(); }};
    m_handlers[ID_STEP_BACK] = {[pDoc] { pDoc->StepBack(); },
                                [pDoc] { return pDoc->OnUpdateStepBack(); }};
    m_handlers[ID_SAVE_STEPS] = {[pDoc] { pDoc->OnSaveSteps(); },
                                 [pDoc] { return pDoc->OnUpdateSaveSteps(); }};
    m_handlers[ID_LOAD_STEPS] = {[pDoc] { pDoc->OnLoadSteps(); },
                                 [pDoc] { return pDoc->OnUpdateLoadSteps(); }};
    m_handlers[ID_RESET_TO_START] = {[pDoc] { pDoc->ResetToStart(); }, nullptr};
    m_handlers[ID_UNDO_RUN] = {[pDoc] { StepBackRun(*pDoc); }, [pDoc] { return pDoc->OnUpdateStepBack(); }};
    m_handlers[ID_REDO_RUN] = {[pDoc] { StepForwardRun(*pDoc); }, [pDoc] { return pDoc->OnUpdateStepForward(); }};
    m_handlers[ID_GO_TO_END] = {[pDoc] { while (pDoc->StepForward()) {} },
                                [pDoc] { return pDoc->OnUpdateStepForward(); }};
    m_handlers[ID_SOLVE_ANY] = {[this] { OnSolve(ESolveMode::Any); },
                                [pDoc] { return pDoc->OnUpdateSolve(); }};
    m_handlers[ID_SOLVE_STRONG] = {[this] { OnSolve(ESolveMode::Strong); },
                                   [pDoc] { return pDoc->OnUpdateSolve(); }};
    m_handlers[ID_STRONG_IMPROVES] = {[this] { m_bStrongImproves = !m_bStrongImproves; }, nullptr,
                                      [this] { return m_bStrongImproves; }};
    m_handlers[ID_IMPROVE_MOVES] = {[this] { OnImproveSolution(EOptimizeMetric::Moves); },
                                    [pDoc] { return !pDoc->Steps().IsEmpty(); }};
    m_handlers[ID_IMPROVE_PUSHES] = {[this] { OnImproveSolution(EOptimizeMetric::Pushes); },
                                     [pDoc] { return !pDoc->Steps().IsEmpty(); }};
    m_handlers[ID_SOLVE_FEWEST_PUSHES] = {[this] { OnSolve(ESolveMode::FewestPushes); },
                                          [pDoc] { return pDoc->OnUpdateSolve(); }};
    m_handlers[ID_SOLVE_FEWEST_MOVES] = {[this] { OnSolve(ESolveMode::FewestMoves); },
                                         [pDoc] { return pDoc->OnUpdateSolve(); }};
    // The application's.
    m_handlers[ID_APP_ABOUT] = {[this] {
                                    m_app.OnAppAbout();
                                    ReturnFocusToBoard();
                                },
                                nullptr};
    // A file of levels.
    m_handlers[ID_LEVEL_PREV] = {[this] { OnLevelChosen(m_collection.Current() - 1); },
                                 [this] { return InCollection() && m_collection.Current() > 0; }};
    m_handlers[ID_LEVEL_NEXT] = {[this] { OnLevelChosen(m_collection.Current() + 1); },
                                 [this] { return InCollection() && m_collection.Current() + 1 < m_collection.Count(); }};
    m_handlers[ID_VIEW_LEVEL_LIST] = {[this] { m_pLevelList->setVisible(!m_pLevelList->isVisible()); },
                                      [this] { return InCollection(); },
                                      [this] { return m_pLevelList->isVisible(); }};
    // The clipboard.
    m_handlers[ID_COPY_LEVEL] = {[this] { OnCopyLevel(); }, nullptr};
    m_handlers[ID_PASTE_LEVEL] = {[this] { OnPasteLevel(); }, nullptr};
    m_handlers[ID_COPY_SOLUTION] = {[this] { OnCopySolution(); }, [pDoc] { return !pDoc->Steps().IsEmpty(); }};
    m_handlers[ID_PASTE_SOLUTION] = {[this] { OnPasteSolution(); }, [pDoc] { return pDoc->IsPlayable(); }};
    // What is kept of the level.
    m_handlers[ID_RESUME_LINE] = {[this] { m_pProgress->Resume(); }, [this] { return m_pProgress->CanResume(); }};
    m_handlers[ID_RESUME_ALWAYS] = {[] { CProgressKeeper::SetResumesAlways(!CProgressKeeper::ResumesAlways()); },
                                    nullptr, [] { return CProgressKeeper::ResumesAlways(); }};
    m_handlers[ID_LEVEL_SOLUTIONS] = {[this] { OnLevelSolutions(); },
                                      [this] { return m_pProgress->Record().IsSolved(); }};
    // An edited level is no longer the file's: its solutions cannot go under it.
    m_handlers[ID_WRITE_SOLUTIONS] = {[this] { OnWriteSolutions(); }, [this] {
                                          return InCollection() && !m_doc.IsModified() && m_pProgress->Record().IsSolved();
                                      }};
    m_handlers[ID_HELP_KEYS] = {[this] {
                                    CKeysDlg(this).exec();
                                    ReturnFocusToBoard();
                                },
                                nullptr};
    // Playing the recorded line, and its pace, which walks share.
    m_handlers[ID_PLAY] = {[pView] { pView->IsPlaying() ? pView->KillWalkTimer() : pView->Play(); },
                           [pView, pDoc] { return pView->IsPlaying() || pDoc->OnUpdateStepForward(); },
                           [pView] { return pView->IsPlaying(); }};
    const auto speed = [this, pView](int nID, EReplaySpeed speed) {
        m_handlers[nID] = {[pView, speed] {
                               pView->Pace().SetSpeed(speed);
                               CAppSettings::SetReplaySpeed(speed);
                           },
                           nullptr, [pView, speed] { return pView->Pace().Speed() == speed; }};
    };
    speed(ID_SPEED_SLOW, EReplaySpeed::Slow);
    speed(ID_SPEED_NORMAL, EReplaySpeed::Normal);
    speed(ID_SPEED_FAST, EReplaySpeed::Fast);
    speed(ID_SPEED_INSTANT, EReplaySpeed::Instant);
    pView->Pace().SetSpeed(CAppSettings::ReplaySpeed());
    m_handlers[ID_APP_EXIT] = {[this] { close(); }, nullptr};

    for (const auto& [nID, handler] : m_handlers)
        if (handler.isChecked)
            ActionFor(nID)->setCheckable(true);
}

bool CMainFrame::IsEnabled(int nID) const
{
    // An id without an entry counts as disabled, which greys its menu item and stops its
    // accelerator.
    const auto it = m_handlers.find(nID);
    return it != m_handlers.end() && (!it->second.onUpdate || it->second.onUpdate());
}

void CMainFrame::OnCommand(int nID)
{
    // Any other command pauses a replay, as any key or click does.
    const bool bPace = nID == ID_PLAY || nID == ID_SPEED_SLOW || nID == ID_SPEED_NORMAL || nID == ID_SPEED_FAST ||
                       nID == ID_SPEED_INSTANT;
    if (m_pSolveDialog)
        return;   // an accelerator while a search runs
    if (m_pView->IsPlaying() && !bPace)
        m_pView->KillWalkTimer();
    if (!IsEnabled(nID))
        return;
    m_handlers.at(nID).onCommand();
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    m_pProgress->Notice();
    // While a tool is chosen the cursor's cell is the news and no count changes: the counts
    // give their wide pane to it, which the edit hint beside them would otherwise cut short.
    const bool bEditing = m_pView->GetTool() != TOOL_NONE;
    m_pEditHint->setVisible(bEditing);
    m_pPane->setVisible(!bEditing);
    ShowWhyUnplayable(bEditing);
    for (const auto& [nID, pAction] : m_actions)
    {
        pAction->setEnabled(IsEnabled(nID));
        if (const auto it = m_handlers.find(nID); it != m_handlers.end() && it->second.isChecked)
            pAction->setChecked(it->second.isChecked());
    }
}

void CMainFrame::ShowWhyUnplayable(bool bEditing)
{
    // Arrows and solves do nothing on such a board: in play the message area says why, where
    // a menu prompt may pass over it for a while.
    const QString why = QString::fromStdString(m_doc.WhyUnplayable());
    const QString shown = statusBar()->currentMessage();
    const bool bOurs = shown.isEmpty() || shown == m_strWhyShown;
    if (!bEditing && !why.isEmpty() && bOurs)
        statusBar()->showMessage(why);
    else if ((why.isEmpty() || bEditing) && !shown.isEmpty() && shown == m_strWhyShown)
        statusBar()->clearMessage();
    m_strWhyShown = bEditing ? QString() : why;
}

void CMainFrame::SetPaneText(const QString& text)
{
    m_pPane->setText(text);
}

QString CMainFrame::GetPaneText() const
{
    return m_pPane->text();
}

QString CMainFrame::GetMessageText() const
{
    return statusBar()->currentMessage();
}

QString CMainFrame::GetEditHint() const
{
    // isVisibleTo asks whether the hint would show with the frame; isVisible would be false as
    // long as the frame itself is hidden.
    return m_pEditHint->isVisibleTo(this) ? m_pEditHint->text() : QString();
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    // A level of a file of several: its number of the count, and its own title.
    QString level;
    // The second of five levels gives " 第2/5关"; a file of one level gets no number.
    if (InCollection() && m_collection.Count() > 1)
    {
        level = QStringLiteral(" 第%1/%2关").arg(m_collection.Current() + 1).arg(m_collection.Count());
        const std::string& strTitle = m_collection.Level(m_collection.Current()).m_strTitle;
        if (!strTitle.empty())
            level += QStringLiteral("：") + QString::fromStdString(strTitle);
    }
    // Qt replaces "[*]" with its mark for unsaved changes when the window is flagged as modified,
    // and drops it otherwise.
    setWindowTitle(title + level + QStringLiteral("[*] - ") + ResourceText(IDR_MAINFRAME, 0));
}

bool CMainFrame::SaveModified()
{
    // Every way of leaving the level asks here first: the line played so far is kept.
    m_pProgress->SaveLine();
    if (!m_doc.IsModified())
        return true;
    switch (m_platform.AskSaveChanges(m_doc.Title()))
    {
    case ESaveAnswer::Save: return OnSaveLevel(false); // a cancelled or failed save keeps the level
    case ESaveAnswer::Discard: return true;
    case ESaveAnswer::Cancel: break;
    }
    return false;
}

void CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return;
    m_doc.OnNewLevel();
    UpdateLevelList();
}

void CMainFrame::OnFileOpen()
{
    // Unsaved work is settled before a file is asked for, and a false from either call ends the
    // command.
    if (SaveModified() && m_doc.OnOpenLevel())
        OpenFile(QString::fromStdString(m_doc.PathName()), 1);
}

bool CMainFrame::OpenFile(const QString& path, int nLevel)
{
    if (!m_collection.Read(path) || m_collection.Count() == 0)
    {
        // Unreadable, or no level in it: the document's own open says what it finds.
        m_collection.Close();
        if (!m_doc.OpenLevelFile(path.toStdString()))
            return false;
        m_pRecentFiles->Add({path});
        UpdateLevelList();
        return true;
    }
    ShowLevel(std::clamp(nLevel, 1, m_collection.Count()) - 1);
    if (m_collection.Count() > 1)
    {
        // Narrow, so that the start window keeps most of its width for the board.
        m_pLevelList->show();
        resizeDocks({m_pLevelList}, {CAppSettings::LevelListWidth()}, Qt::Horizontal);
    }
    else
        m_pLevelList->hide();   // a list of one level is only in the board's way
    return true;
}

bool CMainFrame::InCollection() const
{
    // The collection stays filled after a new level, a paste or a save under another name.
    // Comparing paths tells whether the document still shows one of its levels, so callers test
    // this before they trust Current().
    return m_collection.IsOpen() && m_doc.HasPath() &&
           QString::fromStdString(m_doc.PathName()) == m_collection.Path();
}

int CMainFrame::CurrentLevel() const
{
    // 0 stands for no open collection, since levels count from 1.
    return InCollection() ? m_collection.Current() + 1 : 0;
}

int CMainFrame::LevelCount() const
{
    return InCollection() ? m_collection.Count() : 0;
}

void CMainFrame::ShowLevel(int nIndex)
{
    const QString path = m_collection.Path();
    if (!m_collection.Refresh() || m_collection.Count() == 0)
    {
        m_doc.OpenLevelFile(path.toStdString());   // says what became of the file
        UpdateLevelList();
        return;
    }
    nIndex = std::clamp(nIndex, 0, m_collection.Count() - 1);
    const int nShown = m_collection.Current();
    // The level's own lines only: a title line after it may hold a "#".
    const CCollectionLevel& level = m_collection.Level(nIndex);
    m_collection.SetCurrent(nIndex); // before the load, which names the level in the caption
    if (m_doc.LoadLevel(m_collection.Bytes(), path.toStdString(), level.m_nBegin, level.m_nEnd))
    {
        m_doc.SetLevelNumber(m_collection.Count() > 1 ? nIndex + 1 : 0);
        m_pProgress->TakeFileSolutions(ReadFileSolutions(m_collection.Bytes(), level.m_nEnd, LevelTextEnd(nIndex)));
        m_pRecentFiles->Add({path, nIndex + 1});
    }
    else
        m_collection.SetCurrent(std::min(nShown, m_collection.Count() - 1)); // too large: the level shown stays
    UpdateLevelList();
}

void CMainFrame::OnLevelChosen(int nIndex)
{
    // The collection is tested first, so that no question about saving appears when there is no
    // level to go to.
    if (InCollection() && SaveModified())
        ShowLevel(nIndex);
}

void CMainFrame::UpdateLevelList()
{
    if (!InCollection())
    {
        m_pLevelList->SetLevels({});
        m_pLevelList->hide();
        return;
    }
    std::vector<CLevelListEntry> levels;
    for (int i = 0; i < m_collection.Count(); ++i)
    {
        const CLevelRecord record = m_pProgress->Store().Record(LevelKeyOfText(m_collection.Level(i).m_strText));
        CLevelListEntry& entry = levels.emplace_back();
        entry.strTitle = QString::fromStdString(m_collection.Level(i).m_strTitle);
        entry.bSolved = record.SolvedByPlayer();
        entry.bSolverOnly = !record.SolvedByPlayer() && record.IsSolved();
        if (const CStoredSolution* pBest = record.Best(false))
            entry.nBestMoves = pBest->m_nMoves;
        if (const CStoredSolution* pBest = record.Best(true))
            entry.nBestPushes = pBest->m_nPushes;
    }
    m_pLevelList->SetLevels(levels);
    m_pLevelList->SetCurrent(m_collection.Current());
}

size_t CMainFrame::LevelTextEnd(int nIndex) const
{
    return nIndex + 1 < m_collection.Count() ? m_collection.Level(nIndex + 1).m_nBegin : m_collection.Bytes().size();
}

void CMainFrame::OnWriteSolutions()
{
    const int nIndex = m_collection.Current();
    const CCollectionLevel& level = m_collection.Level(nIndex);
    const std::vector<uint8_t>& bytes = m_collection.Bytes();
    const std::vector<CFileSolution> missing =
        m_pProgress->SolutionsMissingFrom(ReadFileSolutions(bytes, level.m_nEnd, LevelTextEnd(nIndex)));
    if (missing.empty())
    {
        m_platform.MessageBox("这一关最好的解答已经在关卡文件里了。");
        return;
    }
    const std::string path = m_collection.Path().toStdString();
    // The file is rewritten from the bytes read when it was opened: what another program
    // wrote into it since would be lost unasked.
    std::vector<uint8_t> onDisk;
    if (!ReadWholeFile(path, LEVEL_FILE_MAX_BYTES, onDisk) || onDisk != bytes)
    {
        m_platform.MessageBox(FormatText("关卡文件“%s”读入后被改过，解答没有写入。请重新打开它。", path.c_str()));
        return;
    }
    if (const CWriteOutcome written = WriteWholeFile(path, WithFileSolutions(bytes, level.m_nEnd, LevelTextEnd(nIndex), missing));
        !written)
    {
        m_platform.MessageBox(FormatText("写入文件“%s”失败!\n%s", path.c_str(), written.m_strReason.c_str()));
        return;
    }
    // The level is read anew from the file as it now is, so that a later save keeps the
    // solutions; the line played goes on where it was.
    const CUnfinishedLine line{LineLurdOf(m_doc), m_doc.Moves(), ""};
    ShowLevel(nIndex);
    if (!line.m_strLurd.empty())
        ResumeLine(m_doc, line);
    m_platform.MessageBox(FormatText("已把%d个解答写入关卡文件。", static_cast<int>(missing.size())));
}

void CMainFrame::OnLevelSolutions()
{
    CSolutionsDlg dialog(m_pProgress->Record(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    m_pProgress->SaveLine();   // the line it replaces
    if (m_pProgress->LoadSolution(*dialog.Chosen()))
        m_pView->Play();
    else
        m_platform.MessageBox("这个解答在这一关走不通!");
}

void CMainFrame::OnCopyLevel()
{
    const std::vector<uint8_t> bytes = m_doc.LevelBytes();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<qsizetype>(bytes.size())));
}

void CMainFrame::OnPasteLevel()
{
    // Text from anywhere: the first level in it, found as in a file of levels.
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    uint8_t board[BOARD_CELLS];
    std::fill(std::begin(board), std::end(board), CELL_WALL);
    const CLevelRead read =
        ReadLevel({reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size())}, 0, board);
    if (!read.Found() || !read.Fits())
    {
        m_platform.MessageBox(read.Found() ? TooLargeText(read) : "剪贴板里没有关卡!");
        return;
    }
    if (!SaveModified())
        return;
    m_doc.OnNewLevel();
    m_doc.SetBoard(board);
    UpdateLevelList();
}

void CMainFrame::OnCopySolution()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(LurdOfSteps(m_doc.Steps().All())));
}

void CMainFrame::OnPasteSolution()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    CLurdSteps steps = StepsOfLurd(text, m_doc.InitialBoard(), BOARD_ROWS, BOARD_COLS);
    if (steps.m_steps.empty() || steps.m_nRefusedAt != std::string::npos)
    {
        m_platform.MessageBox(steps.m_nRefusedAt == std::string::npos
                                  ? std::string("剪贴板里没有解答!")
                                  : FormatText("剪贴板里的解答在这一关走不通：第%d个字母走不了!",
                                               static_cast<int>(steps.m_nRefusedAt) + 1));
        return;
    }
    if (!m_doc.ReplaceSteps(std::move(steps.m_steps)))
        m_platform.MessageBox("剪贴板里的解答在这一关走不通!");
}

void CMainFrame::OnOpenRecentFile(const CRecentFile& file)
{
    if (!SaveModified())
        return;
    const QString path = file.strPath;   // the entry goes when the list is rebuilt
    // A file that cannot be opened any more leaves the list, so it is not offered again.
    if (!OpenFile(path, file.nLevel))
        m_pRecentFiles->Remove(path);
}

bool CMainFrame::OnSaveLevel(bool bAs)
{
    if (!bAs)
    {
        if (!m_doc.OnSaveLevel())
            return false;
        // The save may have taken in levels another program added: the list follows the file.
        if (const QString path = m_collection.Path(); InCollection() && m_collection.Read(path))
        {
            for (int i = 0; i < m_collection.Count(); ++i)
                if (m_collection.Level(i).m_nBegin == m_doc.LevelBegin())
                    m_collection.SetCurrent(i);
            UpdateLevelList();
            SetDocumentTitle(QString::fromStdString(m_doc.Title()));
        }
        return true;
    }
    if (!m_doc.OnSaveLevelAs())
        return false;
    // A new file of one level.
    m_pRecentFiles->Add({QString::fromStdString(m_doc.PathName())});
    UpdateLevelList();
    SetDocumentTitle(QString::fromStdString(m_doc.Title()));
    return true;
}

void CMainFrame::OnSolve(ESolveMode mode)
{
    // A walk under way must not step on while the search runs (the search starts from the
    // current position); like a window blocked by its solve, it goes on afterwards.
    const bool bWalking = m_pView->IsWalkTimerRunning();
    m_pView->KillWalkTimer();
    m_doc.CompactBoard();
    CSolveProgressDlg dialog(this);
    const bool bImprove = mode == ESolveMode::Strong && m_bStrongImproves;
    COptimizeProgress* pBest = bImprove ? &dialog.ShowBest() : nullptr;
    CSolveOutcome outcome = RunBehindProgress(dialog, [this, mode, pBest](const CSearchLimits& limits) {
        CSolveOutcome found = m_doc.RunSearch(mode, limits);
        return pBest && !found.m_steps.empty() ? ImproveForAWhile(m_doc, found, limits, *pBest) : std::move(found);
    });
    const bool bFound = !outcome.m_steps.empty();
    if (CloseIfAsked())
        return;
    m_doc.FinishSolve(mode, outcome);
    if (bFound)
        m_pProgress->NoteSolverSolution(mode);
    if (bWalking)
        m_pView->StartWalkTimer();
}

void CMainFrame::OnImproveSolution(EOptimizeMetric metric)
{
    // The line is judged as a pasted solution is: played through the rules from the start.
    CLurdSteps line = StepsOfLurd(LurdOfSteps(m_doc.Steps().All()), m_doc.InitialBoard(), BOARD_ROWS, BOARD_COLS);
    if (line.m_nRefusedAt != std::string::npos)
    {
        m_platform.MessageBox(FormatText("记录的步骤从初始状态走不通：第%d步走不了，无法改进!",
                                         static_cast<int>(line.m_nRefusedAt) + 1));
        return;
    }
    if (!line.m_bSolved)
    {
        m_platform.MessageBox("记录的步骤没有解完这一关，无法改进!");
        return;
    }
    m_pView->KillWalkTimer();
    m_doc.ResetToStart();
    m_doc.CompactBoard();
    CSolveProgressDlg dialog(this);
    COptimizeProgress& best = dialog.ShowBest();
    CSolveOutcome outcome = RunBehindProgress(dialog, [this, metric, &line, &best](const CSearchLimits& limits) {
        return m_doc.RunOptimize(metric, line.m_steps, OptimizerThreads(), limits, &best);
    });
    if (CloseIfAsked())
        return;
    const auto counts = [](std::span<const CLineStep> steps) {
        const auto nPushes = std::count_if(steps.begin(), steps.end(), [](CLineStep step) { return step.IsPush(); });
        return std::pair<int, int>{static_cast<int>(nPushes), static_cast<int>(steps.size())};
    };
    const auto [nPushesBefore, nMovesBefore] = counts(line.m_steps);
    const auto [nPushes, nMoves] = counts(outcome.m_steps);
    m_doc.ReplaceSteps(std::move(outcome.m_steps));
    m_platform.MessageBox(FormatText("改进后的解答：共推动%d次，移动%d次\n(原来推动%d次，移动%d次)\n按空格键察看。",
                                     nPushes, nMoves, nPushesBefore, nMovesBefore));
}

CSolveOutcome CMainFrame::RunBehindProgress(CSolveProgressDlg& dialog, const CSolveProgressDlg::CSearch& search)
{
    m_pSolveDialog = &dialog;
    // Nothing but the close box reaches the window until the search has returned.
    SetInputEnabled(false);
    CSolveOutcome outcome = dialog.Run(search, m_nSearchBudget);
    SetInputEnabled(true);
    m_pSolveDialog = nullptr;
    ReturnFocusToBoard();
    return outcome;
}

bool CMainFrame::CloseIfAsked()
{
    if (!m_bCloseAfterSolve)
        return false;
    // The search was stopped for the close, which changes nothing: close as usual now.
    m_bCloseAfterSolve = false;
    close();
    return true;
}

void CMainFrame::SetInputEnabled(bool bEnabled)
{
    for (QWidget* pWidget : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(m_pToolBar),
                             static_cast<QWidget*>(m_pView), static_cast<QWidget*>(m_pLevelList)})
        pWidget->setEnabled(bEnabled);
}

void CMainFrame::ReturnFocusToBoard()
{
    // Without a window manager nobody else gives the window its keys back after a dialog.
    activateWindow();
    m_pView->setFocus();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pSolveDialog)
    {
        // The search stops within a moment; the close goes on when it has returned.
        m_bCloseAfterSolve = true;
        m_pSolveDialog->OnCancel();
        pEvent->ignore();
        return;
    }
    if (SaveModified())
    {
        CAppSettings::SetWindowGeometry(saveGeometry());
        if (m_pLevelList->isVisible())
            CAppSettings::SetLevelListWidth(m_pLevelList->width());
        pEvent->accept();
    }
    else
        pEvent->ignore();
}
