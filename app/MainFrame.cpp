#include "MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "KeysDlg.h"
#include "Pictures.h"
#include "QtPlatform.h"
#include "QuovixApp.h"
#include "QuovixView.h"
#include "RecentFilesMenu.h"
#include "ResourceTables.h"
#include "SolveProgressDlg.h"

namespace
{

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
        return pEvent->type() == QEvent::ToolTip || QObject::eventFilter(pWatched, pEvent);
    }
};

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
    UpdateCommandUI();
}

void CMainFrame::PreCreateWindow()
{
    resize(FRAME_WIDTH, FRAME_HEIGHT);
    restoreGeometry(CAppSettings::WindowGeometry());
    setWindowIcon(LoadFrameIcon());
}

QAction* CMainFrame::ActionFor(int nID)
{
    QAction*& pAction = m_actions[nID];
    if (!pAction)
    {
        pAction = new QAction(this);
        pAction->setStatusTip(ResourceText(nID, 0));
        pAction->setToolTip(ResourceText(nID, 1));
        connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    }
    return pAction;
}

QAction* CMainFrame::GetAction(int nID) const
{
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
        if (StringField(nID, 1).empty())
            m_pToolBar->widgetForAction(pAction)->installEventFilter(new CNoToolTip(pAction));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    // Pane 0: a label the program sets; menu prompts show over it while a menu is open.
    m_pPane = new QLabel(QString::fromUtf8(LoadStringResource(IDS_IDLE_MESSAGE)), this);
    statusBar()->setObjectName(QStringLiteral("statusbar%1").arg(IDW_STATUS_BAR));
    statusBar()->addWidget(m_pPane, 1);
    m_pEditHint = new QLabel(QStringLiteral("编辑中：单击鼠标右键回到游戏"), this);
    statusBar()->addPermanentWidget(m_pEditHint);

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
    m_handlers[ID_FILE_SAVE] = {[this] { OnFileSave(false); }, nullptr};
    m_handlers[ID_FILE_SAVE_AS] = {[this] { OnFileSave(true); }, nullptr};
    m_handlers[ID_STEP_FORWARD] = {[pDoc] { pDoc->OnStepForward(); },
                                   [pDoc] { return pDoc->OnUpdateStepForward(); }};
    m_handlers[ID_STEP_BACK] = {[pDoc] { pDoc->OnStepBack(); },
                                [pDoc] { return pDoc->OnUpdateStepBack(); }};
    m_handlers[ID_SAVE_STEPS] = {[pDoc] { pDoc->OnSaveSteps(); },
                                 [pDoc] { return pDoc->OnUpdateSaveSteps(); }};
    m_handlers[ID_LOAD_STEPS] = {[pDoc] { pDoc->OnLoadSteps(); },
                                 [pDoc] { return pDoc->OnUpdateLoadSteps(); }};
    m_handlers[ID_RESET_TO_START] = {[pDoc] { pDoc->OnResetToStart(); }, nullptr};
    m_handlers[ID_SOLVE_ANY] = {[this] { OnSolve(ESolveMode::Any); },
                                [pDoc] { return pDoc->OnUpdateSolve(); }};
    m_handlers[ID_SOLVE_FEWEST_PUSHES] = {[this] { OnSolve(ESolveMode::FewestPushes); },
                                          [pDoc] { return pDoc->OnUpdateSolve(); }};
    m_handlers[ID_SOLVE_FEWEST_MOVES] = {[this] { OnSolve(ESolveMode::FewestMoves); },
                                         [pDoc] { return pDoc->OnUpdateSolve(); }};
    // The application's.
    m_handlers[ID_APP_ABOUT] = {[this] { m_app.OnAppAbout(); }, nullptr};
    m_handlers[ID_HELP_KEYS] = {[this] { CKeysDlg(this).exec(); }, nullptr};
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
    pView->Pace().SetSpeed(CAppSettings::ReplaySpeed());
    m_handlers[ID_APP_EXIT] = {[this] { close(); }, nullptr};

    for (const auto& [nID, handler] : m_handlers)
        if (handler.isChecked)
            ActionFor(nID)->setCheckable(true);
}

bool CMainFrame::IsEnabled(int nID) const
{
    const auto it = m_handlers.find(nID);
    return it != m_handlers.end() && (!it->second.onUpdate || it->second.onUpdate());
}

void CMainFrame::OnCommand(int nID)
{
    // Any other command pauses a replay, as any key or click does.
    const bool bPace = nID == ID_PLAY || nID == ID_SPEED_SLOW || nID == ID_SPEED_NORMAL || nID == ID_SPEED_FAST;
    if (m_pView->IsPlaying() && !bPace)
        m_pView->KillWalkTimer();
    if (!IsEnabled(nID))
        return;
    m_handlers.at(nID).onCommand();
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    m_pEditHint->setVisible(m_pView->GetTool() != TOOL_NONE);
    for (const auto& [nID, pAction] : m_actions)
    {
        pAction->setEnabled(IsEnabled(nID));
        if (const auto it = m_handlers.find(nID); it != m_handlers.end() && it->second.isChecked)
            pAction->setChecked(it->second.isChecked());
    }
}

void CMainFrame::SetPaneText(const QString& text)
{
    m_pPane->setText(text);
}

QString CMainFrame::GetPaneText() const
{
    return m_pPane->text();
}

QString CMainFrame::GetEditHint() const
{
    return m_pEditHint->isVisibleTo(this) ? m_pEditHint->text() : QString();
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    setWindowTitle(title + QStringLiteral(" - ") + ResourceText(IDR_MAINFRAME, 0));
}

bool CMainFrame::SaveModified()
{
    if (!m_doc.IsModified())
        return true;
    switch (m_platform.AskSaveChanges(m_doc.m_strTitle))
    {
    case ESaveAnswer::Save:
        OnFileSave(false);
        return !m_doc.IsModified();   // a cancelled or failed save keeps the level
    case ESaveAnswer::Discard:
        return true;
    case ESaveAnswer::Cancel:
        break;
    }
    return false;
}

// The document does not track its modified flag across files: a fresh or freshly read level
// is unmodified, and so is one that was written without a fault.
void CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return;
    m_doc.OnNewLevel();
    m_doc.SetModifiedFlag(false);
}

void CMainFrame::OnFileOpen()
{
    if (!SaveModified())
        return;
    const CModalRecord before = m_platform.GetModalRecord();
    m_doc.OnOpenLevel();
    const CModalRecord& after = m_platform.GetModalRecord();
    // Read: a file was chosen and the level now comes from it (a file that cannot be read
    // leaves the old path and board).
    if (after.m_nFilesChosen > before.m_nFilesChosen && m_doc.m_strPath == after.m_strLastChosenPath)
    {
        m_doc.SetModifiedFlag(false);
        m_pRecentFiles->Add({QString::fromStdString(m_doc.m_strPath)});
    }
}

void CMainFrame::OnOpenRecentFile(const CRecentFile& file)
{
    if (!SaveModified())
        return;
    const QString path = file.strPath;   // the entry goes when the list is rebuilt
    if (!m_app.OpenLevelFile(path))
        m_pRecentFiles->Remove(path);
}

void CMainFrame::OnFileSave(bool bAs)
{
    const CModalRecord before = m_platform.GetModalRecord();
    if (bAs)
        m_doc.OnSaveLevelAs();
    else
        m_doc.OnSaveLevel();
    const CModalRecord& after = m_platform.GetModalRecord();
    // Written: no fault was reported and, where a dialog asked for the file, one was chosen.
    const bool bChosen = after.m_nFileDialogs == before.m_nFileDialogs ||
                         after.m_nFilesChosen > before.m_nFilesChosen;
    if (bChosen && after.m_nMessages == before.m_nMessages)
    {
        m_doc.SetModifiedFlag(false);
        if (bAs)
            m_pRecentFiles->Add({QString::fromStdString(m_doc.m_strPath)});
    }
}

void CMainFrame::OnSolve(ESolveMode mode)
{
    // A walk under way must not step on while the search runs (the search starts from the
    // current position); like a window blocked by its solve, it goes on afterwards.
    const bool bWalking = m_pView->IsWalkTimerRunning();
    m_pView->KillWalkTimer();
    m_doc.CompactBoard();
    CSolveProgressDlg dialog(this);
    CSolveOutcome outcome = dialog.Run(
        [this, mode](const CSearchLimits& limits) { return m_doc.RunSearch(mode, limits); },
        m_nSearchBudget);
    m_doc.FinishSolve(mode, outcome);
    if (bWalking)
        m_pView->StartWalkTimer();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    if (SaveModified())
    {
        CAppSettings::SetWindowGeometry(saveGeometry());
        pEvent->accept();
    }
    else
        pEvent->ignore();
}
