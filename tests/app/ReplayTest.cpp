// Watching a solution: "播放" plays the recorded line on the walk timer to its last step at
// the chosen speed, with a pause after each run of pushes; any key or click pauses it; the
// speed is remembered and walks keep the same pace.

#include <QElapsedTimer>
#include <QTest>

#include "AppFixture.h"
#include "Resource.h"

namespace
{

// The number of ticks until Tick() gives a step, counting that tick.
int TicksToStep(CStepPace& pace)
{
    int n = 1;
    while (!pace.Tick())
        ++n;
    return n;
}

} // namespace

class CReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void paceOfStepsAndPushes_data();
    void paceOfStepsAndPushes();
    void replayEndsAtLastStep();
    void keyOrClickPauses();
    void speedRemembered();
    void instantPlaysToTheEnd();
};

void CReplayTest::paceOfStepsAndPushes_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("ticksPerStep");
    QTest::newRow("slow") << int(EReplaySpeed::Slow) << 15;
    QTest::newRow("normal") << int(EReplaySpeed::Normal) << 6;
    QTest::newRow("fast") << int(EReplaySpeed::Fast) << 2;
}

void CReplayTest::paceOfStepsAndPushes()
{
    QFETCH(int, speed);
    QFETCH(int, ticksPerStep);
    CStepPace pace(static_cast<EReplaySpeed>(speed));
    // The first step at once, then one every few ticks.
    pace.Restart();
    QCOMPARE(TicksToStep(pace), 1);
    pace.StepMade(false, false);
    QCOMPARE(TicksToStep(pace), ticksPerStep);
    // Pushes in a row keep the pace; after the last of them, a pause four steps long.
    pace.StepMade(true, true);
    QCOMPARE(TicksToStep(pace), ticksPerStep);
    pace.StepMade(true, false);
    QCOMPARE(TicksToStep(pace), 4 * ticksPerStep);
    pace.StepMade(false, true);
    QCOMPARE(TicksToStep(pace), ticksPerStep);
}

void CReplayTest::replayEndsAtLastStep()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0002.sok");
    app.Frame().OnCommand(ID_SPEED_FAST);
    QVERIFY(!app.Frame().GetAction(ID_PLAY)->isEnabled());
    app.Frame().OnCommand(ID_SOLVE_FEWEST_PUSHES);
    const int nSteps = app.StepsAhead();
    QVERIFY(nSteps > 10);
    QVERIFY(app.Frame().GetAction(ID_PLAY)->isEnabled());
    app.Key(Qt::Key_F5);
    QVERIFY(app.View().IsPlaying());
    QVERIFY(app.Frame().GetAction(ID_PLAY)->isChecked());
    // Played step by step, not at once.
    QCOMPARE(app.StepsAhead(), nSteps);
    QTRY_VERIFY(app.StepsAhead() < nSteps);
    QVERIFY(app.StepsAhead() > 0);
    // To the last step; the level is done and the player stops there.
    QTRY_VERIFY_WITH_TIMEOUT(!app.View().IsPlaying(), 20000);
    QCOMPARE(app.StepsAhead(), 0);
    QCOMPARE(app.Doc().Moves(), nSteps);
    QVERIFY(!app.View().IsWalkTimerRunning());
    QVERIFY(!app.Frame().GetAction(ID_PLAY)->isChecked());
    QVERIFY(!app.Frame().GetAction(ID_PLAY)->isEnabled());
    QVERIFY(QString::fromStdString(app.Platform().m_messages.back()).startsWith(QStringLiteral("完成!")));
}

void CReplayTest::keyOrClickPauses()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0002.sok");
    app.Frame().OnCommand(ID_SOLVE_FEWEST_PUSHES);
    const int nSteps = app.StepsAhead();
    app.Frame().OnCommand(ID_PLAY);
    QTRY_VERIFY(app.StepsAhead() < nSteps);
    // A key pauses and does nothing else: not even an arrow moves the man.
    const auto man = app.ManCell();
    const int nAhead = app.StepsAhead();
    app.Key(Qt::Key_Left);
    QVERIFY(!app.View().IsPlaying());
    QCOMPARE(app.StepsAhead(), nAhead);
    QCOMPARE(app.ManCell(), man);
    QTest::qWait(300);
    QCOMPARE(app.StepsAhead(), nAhead);
    // Space still steps one at a time.
    app.Key(Qt::Key_Space);
    QCOMPARE(app.StepsAhead(), nAhead - 1);
    // Played on, a click pauses it as well.
    app.Frame().OnCommand(ID_PLAY);
    QTRY_VERIFY(app.StepsAhead() < nAhead - 1);
    app.Click(Qt::LeftButton, 16, 16);
    QVERIFY(!app.View().IsPlaying());
    const int nLeft = app.StepsAhead();
    QTest::qWait(300);
    QCOMPARE(app.StepsAhead(), nLeft);
    QVERIFY(nLeft > 0);
}

void CReplayTest::speedRemembered()
{
    {
        CAppUnderTest app;
        QVERIFY(app.Frame().GetAction(ID_SPEED_NORMAL)->isChecked());
        app.Frame().GetAction(ID_SPEED_SLOW)->trigger();
        QVERIFY(app.Frame().GetAction(ID_SPEED_SLOW)->isChecked());
        QVERIFY(!app.Frame().GetAction(ID_SPEED_NORMAL)->isChecked());
    }
    CAppUnderTest app({}, ESettings::Kept);
    QVERIFY(app.Frame().GetAction(ID_SPEED_SLOW)->isChecked());
    QCOMPARE(app.View().Pace().Speed(), EReplaySpeed::Slow);
}

void CReplayTest::instantPlaysToTheEnd()
{
    // At "瞬间" a replay, and a clicked walk, is over at the first tick.
    CAppUnderTest app;
    app.LoadLevel({"#######", "#@ $ .#", "#######"});
    app.Frame().GetAction(ID_SPEED_INSTANT)->trigger();
    QVERIFY(app.Frame().GetAction(ID_SPEED_INSTANT)->isChecked());
    for (int i = 0; i < 3; ++i)
        app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Home);
    app.Platform().m_messages.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    app.Frame().OnCommand(ID_PLAY);
    QTRY_COMPARE_WITH_TIMEOUT(app.Doc().Moves(), 3, 500);
    QVERIFY(elapsed.elapsed() < 200);
    QVERIFY(!app.View().IsPlaying());
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"完成!共推动2次,移动3次。"});
    app.Key(Qt::Key_Home);
    app.Click(Qt::LeftButton, 2 * 32 + 16, 1 * 32 + 16);
    QTRY_COMPARE_WITH_TIMEOUT(app.ManCell(), std::make_pair(1, 2), 200);
}

QTEST_MAIN(CReplayTest)
#include "ReplayTest.moc"
