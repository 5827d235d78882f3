// The clipboard: a level copied as text and pasted back is the same board, a level from other
// text opens at once after the unsaved-work question, a solution copied as LURD and pasted back
// is the same line, and a LURD that does not replay is refused with a message.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <cstring>

#include "AppFixture.h"
#include "Lurd.h"
#include "Resource.h"

namespace
{

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool SameBoard(const uint8_t* a, const uint8_t* b)
{
    return std::memcmp(a, b, BOARD_CELLS) == 0;
}

} // namespace

class CClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void levelRoundTrip();
    void levelFromOtherText();
    void pasteLevelAsksFirst();
    void pasteReadsTheFormsOfTheWeb();
    void solutionRoundTrip();
    void solutionThatDoesNotReplayRefused();
};

void CClipboardTest::levelRoundTrip()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0003.sok");
    uint8_t board[BOARD_CELLS];
    std::memcpy(board, app.Doc().InitialBoard(), BOARD_CELLS);
    app.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Text with the level's characters and the file's CR LF line ends.
    QVERIFY(ClipboardText().contains(QStringLiteral("#@ #\r\n")));
    app.Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!SameBoard(board, app.Doc().InitialBoard()));
    app.Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(SameBoard(board, app.Doc().InitialBoard()));
    QVERIFY(app.Doc().IsPlayable());
    // A pasted level has no file: Save asks for one.
    QVERIFY(!app.Doc().HasPath());
    QCOMPARE(app.Doc().Title(), std::string("NewXsb"));
}

void CClipboardTest::levelFromOtherText()
{
    // As copied from a web page: a title with "#", a comment, LF line ends, trailing blanks.
    CAppUnderTest app;
    SetClipboardText(QStringLiteral("Level #7 of a set\n; by someone\n#####  \n#@$.#\n#####\nTitle: Seven\n"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QVERIFY(app.Platform().m_messages.empty());
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    QCOMPARE(app.Cell(1, 3), CELL_GOAL);
    // Text without a level changes nothing and says so.
    SetClipboardText(QStringLiteral("hello"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"剪贴板里没有关卡!"});
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
}

void CClipboardTest::pasteLevelAsksFirst()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0003.sok");
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 4 * 32, 2 * 32);
    app.Click(Qt::RightButton, 0, 0);
    QVERIFY(app.Doc().IsModified());
    uint8_t board[BOARD_CELLS];
    std::memcpy(board, app.Doc().InitialBoard(), BOARD_CELLS);
    SetClipboardText(QStringLiteral("#####\n#@$.#\n#####\n"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);   // Cancel
    QCOMPARE(app.Platform().m_saveQuestions.size(), size_t(1));
    QVERIFY(SameBoard(board, app.Doc().InitialBoard()));
    app.Platform().m_saveAnswers.push_back(ESaveAnswer::Discard);
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
}

// Before, "-" floor and run-length rows gave "剪贴板里没有关卡!" and a level taller than the
// board was pasted cut.
void CClipboardTest::pasteReadsTheFormsOfTheWeb()
{
    CAppUnderTest app;
    SetClipboardText(QStringLiteral("Level 3\n7#|#@-$-.#|7#\n"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QVERIFY(app.Platform().m_messages.empty());
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.Cell(1, 5), CELL_GOAL);
    SetClipboardText(QStringLiteral("\uFEFF#####\n#@\t$_.#\n#####\n"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QVERIFY(app.Platform().m_messages.empty());
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    QCOMPARE(app.Cell(1, 3), CELL_FLOOR);
    QCOMPARE(app.Cell(1, 4), CELL_GOAL);

    uint8_t board[BOARD_CELLS];
    std::memcpy(board, app.Doc().InitialBoard(), BOARD_CELLS);
    QString tall = QStringLiteral("###\n#@#\n");
    for (int row = 0; row < 30; ++row)
        tall += QStringLiteral("#-#\n");
    SetClipboardText(tall + QStringLiteral("###\n"));
    app.Frame().OnCommand(ID_PASTE_LEVEL);
    QCOMPARE(app.Platform().m_messages,
             std::vector<std::string>{"Map size exceeds limit! The level has 33 rows and 3 columns; the board holds at most 25 rows and 30 columns."});
    QVERIFY(SameBoard(board, app.Doc().InitialBoard()));
}

void CClipboardTest::solutionRoundTrip()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0002.sok");
    QVERIFY(!app.Frame().GetAction(ID_COPY_SOLUTION)->isEnabled());
    app.Frame().OnCommand(ID_SOLVE_FEWEST_PUSHES);
    const std::string line = LurdOfSteps(app.Doc().Steps().All());
    QVERIFY(line.size() > 10);
    app.Key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(ClipboardText().toStdString(), line);
    // The level afresh, without a line; the pasted one is the same line, from the start.
    app.LoadRealLevel("microban01_0002.sok");
    QVERIFY(app.Doc().Steps().IsEmpty());
    app.Key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), line);
    QCOMPARE(app.Doc().Steps().Made(), size_t(0));
    QCOMPARE(app.StepsAhead(), int(line.size()));
    QVERIFY(app.Platform().m_messages.size() == 1);   // the solve's own
}

void CClipboardTest::solutionThatDoesNotReplayRefused()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0002.sok");
    app.Key(Qt::Key_Up);
    const std::string before = LurdOfSteps(app.Doc().Steps().All());
    // Straight up from the man's start there is a wall within two steps.
    SetClipboardText(QStringLiteral("uuuuuuuu"));
    app.Frame().OnCommand(ID_PASTE_SOLUTION);
    QCOMPARE(app.Platform().m_messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(app.Platform().m_messages[0]).startsWith(QStringLiteral("剪贴板里的解答在这一关走不通")));
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), before);
    QCOMPARE(app.Doc().Moves(), 1);
}

QTEST_MAIN(CClipboardTest)
#include "ClipboardTest.moc"
