// Keys players know from other programs: Ctrl+Z and Ctrl+Y step, Ctrl+Q quits, a key for
// each solve, and Help's list that names every key.

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "KeysDlg.h"
#include "Resource.h"
#include "ResourceTables.h"

namespace
{

const std::vector<std::string> CORRIDOR = {
    "#######",
    "#@ $ .#",
    "#######",
};

} // namespace

class CKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void undoRedoStep();
    void homeAndEnd();
    void undoRedoRuns();
    void solveKeys_data();
    void solveKeys();
    void ctrlQQuits();
    void helpListsEveryKey();
};

void CKeysTest::undoRedoStep()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Right);
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    app.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.Doc().Moves(), 1);
    app.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    // At the start there is nothing to take back.
    app.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.Doc().Moves(), 0);
    app.Key(Qt::Key_Y, Qt::ControlModifier);
    app.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    QCOMPARE(app.Doc().Moves(), 2);
    QCOMPARE(app.StepsAhead(), 0);
}

void CKeysTest::homeAndEnd()
{
    // Home returns to the start and End goes to the end of the recorded line, from the keys
    // and from the Edit menu, each enabled only where it can act.
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    QAction* pEnd = app.Frame().GetAction(ID_GO_TO_END);
    QVERIFY(pEnd && !pEnd->isEnabled());
    for (int i = 0; i < 3; ++i)
        app.Key(Qt::Key_Right);
    QCOMPARE(app.Cell(1, 5), CELL_BOX_ON_GOAL);
    app.Key(Qt::Key_Home);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.Doc().Moves(), 0);
    QCOMPARE(app.StepsAhead(), 3);
    QVERIFY(pEnd->isEnabled());
    app.Platform().m_messages.clear();
    app.Key(Qt::Key_End);
    QCOMPARE(app.Doc().Moves(), 3);
    QCOMPARE(app.Cell(1, 5), CELL_BOX_ON_GOAL);
    QCOMPARE(app.StepsAhead(), 0);
    // The last push finishes the level, and says so once.
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"完成!共推动2次,移动3次。"});
    QVERIFY(!pEnd->isEnabled());
    app.Frame().GetAction(ID_RESET_TO_START)->trigger();
    QCOMPARE(app.Doc().Moves(), 0);
    pEnd->trigger();
    QCOMPARE(app.Doc().Moves(), 3);
}

void CKeysTest::undoRedoRuns()
{
    // Two runs: a walk and one push, then a walk of four and a push back.
    CAppUnderTest app;
    app.LoadLevel({"#######", "#@ $ .#", "#     #", "#######"});
    for (int nKey : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left})
        app.Key(nKey);
    QCOMPARE(app.Doc().Moves(), 7);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    const auto undo = [&app] { app.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); };
    const auto redo = [&app] { app.Key(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier); };
    undo();
    QCOMPARE(app.Doc().Moves(), 2);
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    QCOMPARE(app.ManCell(), std::make_pair(1, 3));
    undo();
    QCOMPARE(app.Doc().Moves(), 0);
    QVERIFY(!app.Frame().GetAction(ID_UNDO_RUN)->isEnabled());
    undo();
    QCOMPARE(app.Doc().Moves(), 0);
    redo();
    QCOMPARE(app.Doc().Moves(), 2);
    redo();
    QCOMPARE(app.Doc().Moves(), 7);
    QVERIFY(!app.Frame().GetAction(ID_REDO_RUN)->isEnabled());
    // The step keys still go one step at a time beside them.
    app.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.Doc().Moves(), 6);
}

void CKeysTest::solveKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("found");
    QTest::newRow("F7 any") << int(Qt::Key_F7) << Qt::KeyboardModifiers() << QStringLiteral("找到一个解!");
    QTest::newRow("F8 fewest pushes") << int(Qt::Key_F8) << Qt::KeyboardModifiers()
                                      << QStringLiteral("找到推动次数最少的一个解!");
    QTest::newRow("F9 fewest moves") << int(Qt::Key_F9) << Qt::KeyboardModifiers()
                                     << QStringLiteral("找到移动次数最少的一个解!");
    QTest::newRow("Shift+F7 strong") << int(Qt::Key_F7) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << QStringLiteral("找到一个解!");
}

void CKeysTest::solveKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, found);
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    app.Key(key, modifiers);
    QCOMPARE(app.Platform().m_messages.size(), size_t(1));
    QVERIFY2(QString::fromStdString(app.Platform().m_messages[0]).startsWith(found),
             app.Platform().m_messages[0].c_str());
    QCOMPARE(app.StepsAhead(), 3);   // a walk and two pushes
    // On a board that cannot be played the key does nothing, as the menu item is disabled.
    CAppUnderTest fresh;
    fresh.Key(key, modifiers);
    QVERIFY(fresh.Platform().m_messages.empty());
}

void CKeysTest::ctrlQQuits()
{
    CAppUnderTest app;
    QVERIFY(app.Frame().isVisible());
    app.Key(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!app.Frame().isVisible());
}

void CKeysTest::helpListsEveryKey()
{
    CAppUnderTest app;
    QStringList keys;
    QTimer::singleShot(0, [&keys] {
        CKeysDlg* pDialog = qobject_cast<CKeysDlg*>(QApplication::activeModalWidget());
        QVERIFY(pDialog);
        QTableWidget* pTable = pDialog->findChild<QTableWidget*>();
        QVERIFY(pTable);
        for (int row = 0; row < pTable->rowCount(); ++row)
            keys << pTable->item(row, 0)->text();
        pDialog->reject();
    });
    app.Key(Qt::Key_F1);
    QVERIFY(!keys.isEmpty());
    const QString all = keys.join(QStringLiteral("、"));
    // Every working accelerator is named; print, copy and pane switching do nothing and
    // Ctrl++ is Ctrl+= on keyboards that need Shift for it.
    for (const CAccelerator& accelerator : MainAccelerators())
    {
        const QString key = QString::fromLatin1(accelerator.pszKey);
        if (accelerator.nID == ID_FILE_PRINT || accelerator.nID == ID_EDIT_COPY ||
            accelerator.nID == ID_NEXT_PANE || accelerator.nID == ID_PREV_PANE || key == "Ctrl++")
            continue;
        QVERIFY2(all.contains(key), qPrintable(key));
    }
    for (const char* pszKey : {"Backspace", "空格键", "鼠标左键", "鼠标右键"})
        QVERIFY2(all.contains(QString::fromUtf8(pszKey)), pszKey);
}

QTEST_MAIN(CKeysTest)
#include "KeysTest.moc"
