// The shell: start-up window, menus, toolbar, prompts, accelerators, the About box, enable
// rules and the question about unsaved work.

#include <QFileDialog>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <cstring>
#include <fstream>
#include <sstream>

#include "AboutDlg.h"
#include "AppFixture.h"
#include "Resource.h"

namespace
{

const std::vector<std::string> SMALL_LEVEL = {
    "#######",
    "#@ $ .#",
    "#######",
};

std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a modal dialog's check and then ends it, once the dialog is up.
void WhenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget* pModal = QApplication::activeModalWidget();
        QVERIFY(pModal);
        action(pModal);
    });
}

} // namespace

class CShellTest : public QObject
{
    Q_OBJECT

private slots:
    void chineseFontInstalled();
    void startWindow();
    void menuTextsAndOrder();
    void toolbarEntries();
    void menuPrompts();
    void enableRulesFollowState();
    void inertAccelerators();
    void aboutBoxEnds_data();
    void aboutBoxEnds();
    void unsavedWorkOnNew();
    void unsavedWorkOnClose();
    void levelFromCommandLine();
    void fileDialogFilters_data();
    void fileDialogFilters();
    void qtTextsInChinese();
    void openDialogAddsNoExtension();
    void openDialogListsEveryLevelFile();
};

void CShellTest::chineseFontInstalled()
{
    // Without a CJK font every Chinese text draws as boxes and nothing else notices.
    QVERIFY(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
}

void CShellTest::startWindow()
{
    CAppUnderTest app;
    QCOMPARE(app.Frame().size(), QSize(450, 550));
    QCOMPARE(app.Frame().windowTitle(), QStringLiteral("NewXsb[*] - Merovan解答"));
    QCOMPARE(app.Frame().GetPaneText(), QStringLiteral(" "));
    QVERIFY(!app.Frame().windowIcon().isNull());
    QCOMPARE(app.View().GetTool(), TOOL_NONE);
    QVERIFY(app.View().hasFocus());
    // A new document is all walls, which the classic view paints as wall icons.
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    const QImage shot = app.View().viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(3, 7), QColor(Qt::white));     // a joint
    QCOMPARE(shot.pixelColor(3, 3), QColor(0x80, 0x80, 0x80)); // a brick
}

void CShellTest::menuTextsAndOrder()
{
    CAppUnderTest app;
    QStringList texts;
    for (QAction* pPopup : app.Frame().menuBar()->actions())
    {
        texts << pPopup->text();
        for (QAction* pItem : pPopup->menu()->actions())
            texts << (pItem->isSeparator() ? QStringLiteral("-") : QStringLiteral("  ") + pItem->text());
    }
    const QStringList expected = {
        "文件(&F)", "  新建(&N)\tCtrl+N", "  打开(&O)...\tCtrl+O", "  保存(&S)\tCtrl+S",
        "  另存为(&A)...", "  把当前局面存为关卡…", "-", "  退出(&X)",
        "解答(&J)", "  任意一个解\tF7", "  最少推动次数\tF8", "  最少移动次数\tF9", "  强力求解\tShift+F7",
        "  强力求解后改进几秒", "-", "  改进解答(最少移动)", "  改进解答(最少推动)", "-", "  播放(&P)\tF5",
        "  慢速", "  正常速度", "  快速", "  瞬间",
        "编辑(&E)", "  后退一步\tBackspace", "  前进一步\tSpace", "  回到初始状态\tHome", "  跳到结尾\tEnd",
        "  后退一段\tCtrl+Shift+Z", "  前进一段\tCtrl+Shift+Y", "-",
        "  载入推导步骤...", "  存储推导步骤...", "-", "  复制关卡\tCtrl+Shift+C", "  粘贴关卡\tCtrl+V", "-", "  复制解答\tCtrl+Alt+C",
        "  粘贴解答\tCtrl+Alt+V",
        "关卡(&L)", "  上一关\tPgUp", "  下一关\tPgDown", "-", "  关卡列表", "-",
        "  继续上次的推导\tCtrl+R", "  总是继续上次的推导", "  本关的解答...",
        "  把解答写入关卡文件",
        "查看(&V)", "  放大(&I)\tCtrl+=", "  缩小(&O)\tCtrl+-", "  适合窗口(&F)\tCtrl+0", "-",
        "  经典视图(1:1)(&C)",
        "帮助(&H)", "  按键说明(&K)\tF1", "  关于Quovix",
    };
    QCOMPARE(texts, expected);
}

void CShellTest::toolbarEntries()
{
    CAppUnderTest app;
    const QList<QAction*> entries = app.Frame().GetToolBar()->actions();
    struct CEntry
    {
        int nID;
        const char* pszToolTip;
    };
    const CEntry expected[] = {
        {ID_FILE_NEW, "新建"}, {ID_FILE_OPEN, "打开"}, {ID_FILE_SAVE, "保存图形"}, {0, nullptr},
        {ID_TOOL_WALL, "墙壁"}, {ID_TOOL_BLANK, "空白"}, {ID_TOOL_GOAL, "目标点"},
        {ID_TOOL_BOX, "箱子"}, {ID_TOOL_BOX_ON_GOAL, "箱子在目标点上"}, {ID_TOOL_MAN, "箭头"},
        {ID_TOOL_MAN_ON_GOAL, "箭头在目标点上"}, {0, nullptr},
        {ID_STEP_FORWARD, "前进或察看解答结果(空格键)"}, {ID_RESET_TO_START, "回到初始状态"},
        {ID_STEP_BACK, "后退(后退键)"}, {ID_LOAD_STEPS, "载入推导步骤"},
        {ID_SAVE_STEPS, "存储推导步骤"}, {0, nullptr}, {ID_SOLVE_STRONG, "强力求解"}, {0, nullptr},
        {ID_APP_ABOUT, ""},
    };
    QCOMPARE(entries.size(), qsizetype(std::size(expected)));
    QImage previous;
    for (qsizetype i = 0; i < entries.size(); ++i)
    {
        const CEntry& entry = expected[i];
        QCOMPARE(entries[i]->isSeparator(), entry.nID == 0);
        if (entry.nID == 0)
            continue;
        QCOMPARE(entries[i], app.Frame().GetAction(entry.nID));
        // The tools show which one is chosen; the other buttons are plain commands.
        const bool bTool = entry.nID == ID_TOOL_WALL || entry.nID == ID_TOOL_BLANK ||
                           entry.nID == ID_TOOL_GOAL || entry.nID == ID_TOOL_BOX ||
                           entry.nID == ID_TOOL_BOX_ON_GOAL || entry.nID == ID_TOOL_MAN ||
                           entry.nID == ID_TOOL_MAN_ON_GOAL;
        QCOMPARE(entries[i]->isCheckable(), bTool);
        if (entry.nID != ID_APP_ABOUT)
            QCOMPARE(entries[i]->toolTip(), QString::fromUtf8(entry.pszToolTip));
        // Each button shows its own 16 x 15 picture from the strip.
        const QImage picture = entries[i]->icon().pixmap(QSize(16, 15)).toImage();
        QCOMPARE(picture.size(), QSize(16, 15));
        QVERIFY(picture != previous);
        previous = picture;
    }
    // Resting on a button shows its tip; the About button's string has no tool-tip part, so
    // it shows none (Qt alone would fall back to the menu text).
    const auto tipOf = [&app](int nID) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
            return QStringLiteral("(an earlier tip stayed up)");
        QWidget* pButton = app.Frame().GetToolBar()->widgetForAction(app.Frame().GetAction(nID));
        QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), pButton->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(pButton, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipOf(ID_APP_ABOUT), QString());
    QCOMPARE(tipOf(ID_STEP_BACK), QStringLiteral("后退(后退键)"));

    // At the start width every button shows in the bar; none goes into the overflow menu.
    QToolBar* pBar = app.Frame().GetToolBar();
    for (QAction* pAction : entries)
    {
        if (pAction->isSeparator())
            continue;
        const QWidget* pButton = pBar->widgetForAction(pAction);
        QVERIFY2(pButton && pButton->isVisible() && pButton->geometry().right() < pBar->width(),
                 qPrintable(pAction->text()));
    }
}

void CShellTest::menuPrompts()
{
    CAppUnderTest app;
    app.LoadLevel(SMALL_LEVEL);   // Qt shows no prompt for a disabled item
    QMenu* pSolve = app.Frame().menuBar()->actions().at(1)->menu();
    pSolve->popup(app.Frame().mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(pSolve));
    QStatusBar* pBar = app.Frame().statusBar();

    const std::pair<int, const char*> prompts[] = {
        {ID_SOLVE_FEWEST_PUSHES, "这是程序的主要算法"},
        {ID_SOLVE_ANY, ""},
        {ID_SOLVE_FEWEST_MOVES, ""},
        {ID_SOLVE_STRONG, "不求最少，尽快为大型关卡找到一个解"},
    };
    for (const auto& [nID, pszPrompt] : prompts)
    {
        pSolve->setActiveAction(app.Frame().GetAction(nID));
        QCOMPARE(pBar->currentMessage(), QString::fromUtf8(pszPrompt));
    }
    pSolve->close();
    // The counts stay in their pane beside the prompts.
    QCOMPARE(app.Frame().GetPaneText(), QStringLiteral("推动 0 次,移动 0 次。"));
}

void CShellTest::enableRulesFollowState()
{
    CAppUnderTest app;
    CMainFrame& frame = app.Frame();
    const auto enabled = [&frame](int nID) { return frame.GetAction(nID)->isEnabled(); };
    // A new document cannot be played or solved; the tools are always there.
    const int solves[] = {ID_SOLVE_ANY, ID_SOLVE_FEWEST_PUSHES, ID_SOLVE_FEWEST_MOVES, ID_SOLVE_STRONG};
    for (int nID : solves)
        QVERIFY(!enabled(nID));
    QVERIFY(!enabled(ID_STEP_FORWARD));
    QVERIFY(!enabled(ID_STEP_BACK));
    QVERIFY(!enabled(ID_SAVE_STEPS));
    QVERIFY(enabled(ID_LOAD_STEPS));
    QVERIFY(enabled(ID_TOOL_WALL));
    QVERIFY(enabled(ID_FILE_SAVE));

    app.LoadLevel(SMALL_LEVEL);
    for (int nID : solves)
        QVERIFY(enabled(nID));
    // A key is enough to bring the toolbar up to date.
    app.Key(Qt::Key_Right);
    QVERIFY(enabled(ID_STEP_BACK));
    QVERIFY(enabled(ID_SAVE_STEPS));
    QVERIFY(!enabled(ID_LOAD_STEPS));
    QVERIFY(!enabled(ID_STEP_FORWARD));
    // And so is a command.
    frame.OnCommand(ID_STEP_BACK);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QVERIFY(enabled(ID_STEP_FORWARD));
    QVERIFY(!enabled(ID_STEP_BACK));
    // A disabled command does nothing even when it arrives.
    frame.OnCommand(ID_STEP_BACK);
    QCOMPARE(app.Doc().Moves(), 0);
}

void CShellTest::inertAccelerators()
{
    CAppUnderTest app;
    app.LoadLevel(SMALL_LEVEL);
    app.Key(Qt::Key_Right);
    uint8_t board[BOARD_CELLS];
    std::memcpy(board, app.Doc().Board(), sizeof board);
    const QString title = app.Frame().windowTitle();
    const std::string pane = app.PaneText();

    app.Key(Qt::Key_C, Qt::ControlModifier);
    app.Key(Qt::Key_F6);
    app.Key(Qt::Key_F6, Qt::ShiftModifier);
    app.Key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(std::memcmp(board, app.Doc().Board(), sizeof board), 0);
    QCOMPARE(app.Frame().windowTitle(), title);
    QCOMPARE(app.PaneText(), pane);
    QCOMPARE(app.Doc().Moves(), 1);
    QVERIFY(app.Platform().m_messages.empty());

    // Ctrl+N is a real accelerator: the level gives way to a new board of walls.
    app.Key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.Cell(1, 1), CELL_WALL);
    QCOMPARE(app.Frame().windowTitle(), QStringLiteral("NewXsb[*] - Merovan解答"));
}

void CShellTest::aboutBoxEnds_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("close box") << 0;
}

void CShellTest::aboutBoxEnds()
{
    QFETCH(int, key);
    CAppUnderTest app;
    bool bSeen = false;
    WhenModal([&bSeen, key](QWidget* pModal) {
        CAboutDlg* pAbout = qobject_cast<CAboutDlg*>(pModal);
        QVERIFY(pAbout);
        bSeen = true;
        QCOMPARE(pAbout->windowTitle(), QStringLiteral("关于 Quovix"));
        QVERIFY(pAbout->findChildren<QPushButton*>().isEmpty());
        QStringList texts;
        int nIcons = 0;
        for (QLabel* pLabel : pAbout->findChildren<QLabel*>())
        {
            if (!pLabel->pixmap().isNull())
                ++nIcons;
            else
                texts << pLabel->text();
        }
        QCOMPARE(nIcons, 1);
        QCOMPARE(texts.size(), 4);
        QVERIFY(texts.contains(QStringLiteral("版本:Bata 3.0  2002.2.6")));
        if (key)
            QTest::keyClick(pAbout, static_cast<Qt::Key>(key));
        else
            pAbout->close();
    });
    app.Frame().GetAction(ID_APP_ABOUT)->trigger();
    QVERIFY(bSeen);
    QVERIFY(!QApplication::activeModalWidget());
}

void CShellTest::unsavedWorkOnNew()
{
    QTemporaryDir folder;
    CAppUnderTest app;
    app.LoadLevel(SMALL_LEVEL);
    QVERIFY(!app.Doc().IsModified());
    // Play does not count as a change.
    app.Key(Qt::Key_Right);
    QVERIFY(!app.Doc().IsModified());

    // An edit does; New then asks, and Cancel keeps the level.
    app.Frame().OnCommand(ID_TOOL_BOX);
    app.Click(Qt::LeftButton, 5 * 32, 1 * 32);   // rounds to cell (1, 5)
    QVERIFY(app.Doc().IsModified());
    QVERIFY(app.Frame().isWindowModified()); // the caption marks it
    app.Platform().m_saveAnswers = {ESaveAnswer::Cancel};
    app.Frame().OnCommand(ID_FILE_NEW);
    QCOMPARE(app.Platform().m_saveQuestions, std::vector<std::string>{"test"});
    QCOMPARE(app.Cell(1, 5), CELL_BOX);

    // Yes saves to the level's file first, then New; the level, not the game in progress.
    app.Platform().m_saveAnswers = {ESaveAnswer::Save};
    app.Frame().OnCommand(ID_FILE_NEW);
    QCOMPARE(ReadFile(app.LevelPath()), std::string("#######\r\n#@ $ $#\r\n#######\r\n"));
    QCOMPARE(app.Cell(1, 5), CELL_WALL);
    QVERIFY(!app.Doc().IsModified());
    QVERIFY(!app.Frame().isWindowModified());

    // A drawn level without a file is saved through the save dialog.
    app.Frame().OnCommand(ID_TOOL_MAN);
    app.Click(Qt::LeftButton, 2 * 32, 2 * 32);
    const QString path = folder.filePath(QStringLiteral("drawn.xsb"));
    app.Platform().m_saveAnswers = {ESaveAnswer::Save};
    app.Platform().m_dialogPaths = {path.toStdString()};
    app.Frame().OnCommand(ID_FILE_OPEN);
    QVERIFY(ReadFile(path).find("@") != std::string::npos);
    QVERIFY(!app.Doc().IsModified());
    QCOMPARE(app.Frame().windowTitle(), QStringLiteral("drawn[*] - Merovan解答"));

    // No throws the edit away.
    app.LoadLevel(SMALL_LEVEL);
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 2 * 32, 1 * 32);
    app.Platform().m_saveAnswers = {ESaveAnswer::Discard};
    app.Frame().OnCommand(ID_FILE_NEW);
    QCOMPARE(app.Cell(1, 2), CELL_WALL);
    QCOMPARE(app.Cell(1, 1), CELL_WALL);
    QCOMPARE(app.Platform().m_saveQuestions.size(), size_t(4));

    // Yes whose save dialog is cancelled keeps the drawing, as Cancel does.
    QVERIFY(!app.Doc().HasPath());
    app.Frame().OnCommand(ID_TOOL_BOX);
    app.Click(Qt::LeftButton, 5 * 32, 1 * 32);
    app.Platform().m_saveAnswers = {ESaveAnswer::Save};
    app.Frame().OnCommand(ID_FILE_OPEN);
    QCOMPARE(app.Cell(1, 5), CELL_BOX);
    QVERIFY(app.Doc().IsModified());
}

void CShellTest::unsavedWorkOnClose()
{
    CAppUnderTest app;
    app.LoadLevel(SMALL_LEVEL);
    app.Frame().OnCommand(ID_TOOL_GOAL);
    app.Click(Qt::LeftButton, 2 * 32, 1 * 32);
    app.Platform().m_saveAnswers = {ESaveAnswer::Cancel};
    app.Frame().OnCommand(ID_APP_EXIT);
    QVERIFY(app.Frame().isVisible());
    app.Platform().m_saveAnswers = {ESaveAnswer::Discard};
    QVERIFY(app.Frame().close());
    QVERIFY(!app.Frame().isVisible());
}

void CShellTest::levelFromCommandLine()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("corridor.v2.xsb"));
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        for (const std::string& line : SMALL_LEVEL)
            out << line << "\r\n";
    }
    CAppUnderTest app({path});
    QCOMPARE(app.Frame().windowTitle(), QStringLiteral("corridor[*] - Merovan解答"));
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QVERIFY(app.Frame().GetAction(ID_SOLVE_ANY)->isEnabled());
}

void CShellTest::fileDialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::newRow("levels") << QStringLiteral("图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||")
                            << QStringLiteral("图形(*.xsb);;所有文件(*.*)");
    QTest::newRow("steps") << QStringLiteral("推导步骤文件(*.stp)|*.stp|所有文件(*.*)|*.*||")
                           << QStringLiteral("推导步骤文件(*.stp);;所有文件(*.*)");
    QTest::newRow("name without pattern") << QStringLiteral("Levels|*.xsb;*.txt||")
                                          << QStringLiteral("Levels (*.xsb *.txt)");
}

void CShellTest::fileDialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QCOMPARE(QtFilterOf(filter.toStdString()), qtFilter);
}

void CShellTest::qtTextsInChinese()
{
    // Qt's own dialogs and buttons speak the program's language.
    CAppUnderTest app;
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Discard);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    QCOMPARE(buttons.button(QDialogButtonBox::Discard)->text(), QStringLiteral("丢弃"));
    QFileDialog dialog(&app.Frame());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QLabel* pLookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(pLookIn);
    QCOMPARE(pLookIn->text(), QStringLiteral("查找范围："));
}

// Before, the open dialog added ".xsb" to a typed name even under the all-files filter, so a
// file without an extension could not be opened. Only saving adds it now.
void CShellTest::openDialogAddsNoExtension()
{
    const CFileDialogSpec spec{"xsb", "NewXsb.xsb", "图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||"};
    QFileDialog open, save;
    SetUpFileDialog(open, spec, false);
    SetUpFileDialog(save, spec, true);
    QCOMPARE(open.defaultSuffix(), QString());
    QCOMPARE(open.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(save.defaultSuffix(), QStringLiteral("xsb"));
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save.nameFilters(), (QStringList{QStringLiteral("图形(*.xsb)"), QStringLiteral("所有文件(*.*)")}));
}

void CShellTest::openDialogListsEveryLevelFile()
{
    // The first filter shows .sok and .txt collections beside .xsb levels; a dialog given a
    // folder starts in it.
    CAppUnderTest app;
    app.Frame().OnCommand(ID_FILE_OPEN);   // cancelled
    const CFileDialogSpec spec = app.Platform().m_dialogSpecs.at(0);
    QFileDialog open;
    SetUpFileDialog(open, spec, false);
    QCOMPARE(open.nameFilters(), (QStringList{QStringLiteral("关卡文件 (*.xsb *.sok *.txt)"), QStringLiteral("图形(*.xsb)"),
                                              QStringLiteral("所有文件(*.*)")}));
    const QTemporaryDir folder;
    QFileDialog steps;
    SetUpFileDialog(steps, {"stp", "a-2.stp", "推导步骤文件(*.stp)|*.stp||", folder.path().toStdString() + "/"}, true);
    QCOMPARE(QFileInfo(steps.directory().absolutePath()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
}

QTEST_MAIN(CShellTest)
#include "ShellTest.moc"
