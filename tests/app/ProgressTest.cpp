// What the window keeps of each level between runs: the player's best, shown in the status
// bar and the level list; the line left unfinished, offered again; the solver's solutions,
// listed and played; the solved marks of the settings of old; and a broken database set aside.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "LevelListDock.h"
#include "Lurd.h"
#include "ProgressKeeper.h"
#include "Resource.h"
#include "SolutionsDlg.h"

namespace
{

// Two levels: the first solved by one push, the second with two boxes to play half way.
const char COLLECTION[] =
    "#####\n"
    "#@$.#\n"
    "#####\n"
    "\n"
    "#######\n"
    "#@ $ .#\n"
    "# $ . #\n"
    "#######\n";

struct CCollectionFile : CLevelsFile
{
    explicit CCollectionFile(const QByteArray& bytes = COLLECTION) : CLevelsFile(bytes, QStringLiteral("levels.sok")) {}
};

QString DatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("progress.db"));
}

// Plays the second level's first box onto its goal, steps down and takes that step back: three
// moves made, one ahead.
void PlayHalfWay(CAppUnderTest& app)
{
    for (int nKey : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        app.Key(nKey);
    app.Key(Qt::Key_Backspace);
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), std::string("rRRd"));
    QCOMPARE(app.Doc().Moves(), 3);
}

} // namespace

class CProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void bestKeptAndShown();
    void unfinishedLineOfferedAndResumed();
    void unfinishedLineKeptWhenTheWindowCloses();
    void solverSolutionListedAndPlayed();
    void oldSolvedMarksTakenOverOnce();
    void brokenDatabaseSetAside();
    void fileSolutionsCheckedKeptAndWritten();
    void solutionsNotWrittenOverAFileChangedSinceRead();
};

void CProgressTest::bestKeptAndShown()
{
    CCollectionFile file;
    {
        CAppUnderTest app;
        OpenFile(app, file.Path());
        QCOMPARE(app.Frame().GetProgress().BestText(), QString());
        app.Key(Qt::Key_Right);   // the box onto its goal
        QCOMPARE(app.Frame().GetProgress().BestText(), QStringLiteral("最佳：移动 1,推动 1"));
        QCOMPARE(app.Frame().GetLevelList().Lines()[0], QStringLiteral("✔ 1  （移动 1,推动 1）"));
        QCOMPARE(app.Frame().GetLevelList().Lines()[1], QStringLiteral("　 2"));
    }
    // The next run knows it, as does the same level read from another file.
    CAppUnderTest app({}, ESettings::Kept);
    app.LoadLevel({"  #####", "  #@$.#", "  #####"});
    QCOMPARE(app.Frame().GetProgress().BestText(), QStringLiteral("最佳：移动 1,推动 1"));
    QVERIFY(app.Frame().GetAction(ID_LEVEL_SOLUTIONS)->isEnabled());
}

void CProgressTest::unfinishedLineOfferedAndResumed()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Key(Qt::Key_PageDown);
    QVERIFY(!app.Frame().GetAction(ID_RESUME_LINE)->isEnabled());
    PlayHalfWay(app);
    // Leaving the level keeps the line; coming back offers it.
    app.Key(Qt::Key_PageUp);
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Doc().Moves(), 0);
    QVERIFY(app.Frame().GetMessageText().contains(QStringLiteral("继续上次的推导")));
    QVERIFY(app.Frame().GetAction(ID_RESUME_LINE)->isEnabled());
    app.Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(app.Frame().GetMessageText().isEmpty());
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), std::string("rRRd"));
    QCOMPARE(app.Doc().Moves(), 3);
    QCOMPARE(app.Doc().Pushes(), 2);
    QVERIFY(!app.Frame().GetAction(ID_RESUME_LINE)->isEnabled());

    // Always: the line is taken up as the level opens.
    app.Frame().GetAction(ID_RESUME_ALWAYS)->trigger();
    QVERIFY(app.Frame().GetAction(ID_RESUME_ALWAYS)->isChecked());
    app.Key(Qt::Key_PageUp);
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Doc().Moves(), 3);
    QCOMPARE(app.StepsAhead(), 1);
}

void CProgressTest::unfinishedLineKeptWhenTheWindowCloses()
{
    CCollectionFile file;
    {
        CAppUnderTest app;
        OpenFile(app, file.Path());
        app.Key(Qt::Key_PageDown);
        PlayHalfWay(app);
        QVERIFY(app.Frame().close());
    }
    CAppUnderTest app({}, ESettings::Kept);
    app.Frame().OpenFile(file.Path(), 2);   // as a file named on the command line
    app.Frame().UpdateCommandUI();
    QVERIFY(app.Frame().GetAction(ID_RESUME_LINE)->isEnabled());
    app.Frame().OnCommand(ID_RESUME_LINE);
    QCOMPARE(app.Doc().Moves(), 3);
    QCOMPARE(app.StepsAhead(), 1);
}

void CProgressTest::solverSolutionListedAndPlayed()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Key(Qt::Key_PageDown);
    app.Frame().OnCommand(ID_SOLVE_FEWEST_MOVES);
    const CLevelRecord& record = app.Frame().GetProgress().Record();
    QCOMPARE(record.m_others.size(), size_t{1});
    QCOMPARE(record.m_others[0].m_source, ESolutionSource::Solver);
    QCOMPARE(record.m_others[0].m_strLabel, std::string("moves"));
    const std::string lurd = record.m_others[0].m_strLurd;
    QVERIFY(app.Frame().GetProgress().BestText().endsWith(QStringLiteral("（程序的解）")));
    QVERIFY(app.Frame().GetLevelList().Lines()[1].startsWith(QStringLiteral("◎ 2")));

    // Stepping through the solver's line is no solution of the player's.
    while (app.Doc().StepForward())
        ;
    app.Frame().UpdateCommandUI();
    QVERIFY(!app.Frame().GetProgress().Record().SolvedByPlayer());

    // The list offers it; the one chosen plays from the start.
    app.Frame().OnCommand(ID_RESET_TO_START);
    app.Doc().Move(2);   // a line of the player's first, which the solution replaces
    bool bShown = false;
    QTimer::singleShot(0, [&bShown] {
        auto* pDialog = qobject_cast<CSolutionsDlg*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        bShown = pDialog->List()->count() == 1 &&
                 pDialog->List()->item(0)->text().contains(QStringLiteral("解答程序（最少移动次数）"));
        pDialog->accept();
    });
    app.Frame().OnCommand(ID_LEVEL_SOLUTIONS);
    QVERIFY(bShown);
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), lurd);
    QVERIFY(app.View().IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!app.Doc().Steps().CanRedo(), 10000);
}

void CProgressTest::oldSolvedMarksTakenOverOnce()
{
    CCollectionFile file;
    {
        CAppUnderTest fresh;   // clears what an earlier test left
    }
    // The settings as a program before the store left them: no word of a take-over, and the
    // marks with the path as one key.
    QSettings().remove(QStringLiteral("Progress/SolvedMarksTakenOver"));
    const QString key = QStringLiteral("SolvedLevels/") +
                        QString::fromLatin1(file.Path().toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                                          QByteArray::OmitTrailingEquals));
    QSettings().setValue(key, QVariantList{2});
    {
        CAppUnderTest app({}, ESettings::Kept);
        OpenFile(app, file.Path());
        QVERIFY(app.Frame().GetLevelList().Lines()[1].startsWith(QStringLiteral("✔ 2")));
        QVERIFY(!app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("✔")));
    }
    // Once: a mark added to the settings later is not read.
    QSettings().setValue(key, QVariantList{1, 2});
    CAppUnderTest app({}, ESettings::Kept);
    OpenFile(app, file.Path());
    QVERIFY(!app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("✔")));
}

void CProgressTest::brokenDatabaseSetAside()
{
    {
        CAppUnderTest fresh;
        fresh.LoadLevel({"#####", "#@$.#", "#####"});
        fresh.Key(Qt::Key_Right);
    }
    QFile::remove(DatabasePath() + QStringLiteral(".broken"));
    {
        QFile database(DatabasePath());
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write("these bytes are no database");
    }
    CAppUnderTest app({}, ESettings::Kept);
    QCOMPARE(app.Platform().m_messages.size(), size_t{1});
    QVERIFY(QString::fromStdString(app.Platform().m_messages[0]).contains(QStringLiteral("已改名为")));
    QVERIFY(QFile::exists(DatabasePath() + QStringLiteral(".broken")));
    // The program goes on with a new database.
    app.LoadLevel({"#####", "#@$.#", "#####"});
    QCOMPARE(app.Frame().GetProgress().BestText(), QString());
    app.Key(Qt::Key_Right);
    QCOMPARE(app.Frame().GetProgress().BestText(), QStringLiteral("最佳：移动 1,推动 1"));
}

void CProgressTest::fileSolutionsCheckedKeptAndWritten()
{
    const QByteArray original =
        "#####\n#@$.#\n#####\nSolution (by hand)\nR\n\n"
        "#######\n#@ $ .#\n# $ . #\n#######\nSolution (wrong)\nUUUU\n";
    const CCollectionFile levels(original);
    const QString& path = levels.Path();
    CAppUnderTest app;
    OpenFile(app, path);
    // The first level's solution replays: kept as the file's, and playable.
    const CLevelRecord& record = app.Frame().GetProgress().Record();
    QCOMPARE(record.m_others.size(), size_t{1});
    QCOMPARE(record.m_others[0].m_source, ESolutionSource::File);
    QCOMPARE(record.m_others[0].m_strLabel, std::string("by hand"));
    QVERIFY(app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("◎ 1")));
    QVERIFY(app.Platform().m_messages.empty());
    // The second level's does not: refused, with a word why.
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Platform().m_messages,
             std::vector<std::string>{"关卡文件里的解答“Solution (wrong)”在这一关走不通，没有记下。"});
    QVERIFY(!app.Frame().GetProgress().Record().IsSolved());
    QVERIFY(!app.Frame().GetAction(ID_WRITE_SOLUTIONS)->isEnabled());

    // Solved by hand, the solution goes under the level, after what stands there; every other
    // byte of the file stays.
    for (int nKey : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                     Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
        app.Key(nKey);
    QVERIFY(app.Frame().GetProgress().Record().SolvedByPlayer());
    app.Platform().m_messages.clear();
    app.Frame().OnCommand(ID_WRITE_SOLUTIONS);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original + "Solution\nrRRllldRR\n");
    // The line is played again up to where it was, which solves the level once more.
    QCOMPARE(app.Platform().m_messages,
             (std::vector<std::string>{"完成!共推动4次,移动9次。", "已把1个解答写入关卡文件。"}));
    // The window stays on the level, its line where it was, and asks nothing of a file that
    // holds the solution already.
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QCOMPARE(app.Doc().Moves(), 9);
    app.Frame().OnCommand(ID_WRITE_SOLUTIONS);
    QCOMPARE(app.Platform().m_messages.back(), std::string("这一关最好的解答已经在关卡文件里了。"));
    QCOMPARE(app.Frame().GetProgress().Record().m_others.size(), size_t{0});
}

void CProgressTest::solutionsNotWrittenOverAFileChangedSinceRead()
{
    const CCollectionFile levels("#####\n#@$.#\n#####\n\n#####\n#@$.#\n#. $#\n#####\n");
    const QString& path = levels.Path();
    CAppUnderTest app;
    OpenFile(app, path);
    app.Key(Qt::Key_Right);
    QVERIFY(app.Frame().GetAction(ID_WRITE_SOLUTIONS)->isEnabled());
    // Another program adds a level while the window has the file open.
    const QByteArray changed = "#####\n#@$.#\n#####\n\n#######\n#@ $ .#\n#######\n\n#####\n#@$.#\n#. $#\n#####\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(changed), changed.size());
    }
    app.Platform().m_messages.clear();
    app.Frame().OnCommand(ID_WRITE_SOLUTIONS);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), changed);
    QCOMPARE(app.Platform().m_messages.size(), size_t{1});
    QVERIFY(QString::fromStdString(app.Platform().m_messages[0]).contains(QStringLiteral("读入后被改过")));
}

QTEST_MAIN(CProgressTest)
#include "ProgressTest.moc"
