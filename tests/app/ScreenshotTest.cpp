// Pictures of the window for a person to look at: the start window, a Microban level in the
// middle of play, edit mode, the About box, and a small and a large level fitted to a small
// and a large window, as PNG files in the build folder.

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "Resource.h"
#include "SolveProgressDlg.h"

namespace
{

void Save(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(QUOVIX_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QUOVIX_SCREENSHOT_DIR "/%1.png").arg(name);
    const QPixmap shot = widget.grab();
    QVERIFY(!shot.isNull());
    QVERIFY2(shot.save(path), qPrintable(path));
    qInfo("wrote %s", qPrintable(path));
}

} // namespace

class CScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void startWindow();
    void microbanMidPlay();
    void editMode();
    void aboutBox();
    void solveProgress();
    void fittedLevels_data();
    void fittedLevels();
};

void CScreenshotTest::startWindow()
{
    CAppUnderTest app;
    Save(app.Frame(), "start");
}

void CScreenshotTest::microbanMidPlay()
{
    CAppUnderTest app;
    app.LoadRealLevel("microban01_0003.sok");
    QVERIFY(app.Doc().IsPlayable());
    const int keys[] = {Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up};
    for (int nKey : keys)
        app.Key(nKey);
    QVERIFY(app.Doc().Moves() > 0);
    Save(app.Frame(), "microban-play");
}

void CScreenshotTest::editMode()
{
    CAppUnderTest app;
    app.LoadLevel({"#######", "#@ $ .#", "#######"});
    app.Frame().OnCommand(ID_TOOL_BOX_ON_GOAL);
    app.Click(Qt::LeftButton, 2 * 32, 1 * 32);
    app.Frame().OnCommand(ID_TOOL_MAN_ON_GOAL);
    app.Move(5 * 32 + 10, 3 * 32 + 10);
    Save(app.Frame(), "edit");
}

void CScreenshotTest::aboutBox()
{
    CAppUnderTest app;
    bool bSaved = false;
    QTimer::singleShot(0, [&bSaved] {
        QWidget* pAbout = QApplication::activeModalWidget();
        QVERIFY(pAbout);
        Save(*pAbout, "about");
        bSaved = true;
        pAbout->close();
    });
    app.Frame().OnCommand(ID_APP_ABOUT);
    QVERIFY(bSaved);
}

void CScreenshotTest::solveProgress()
{
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0001.sok");
    bool bSaved = false;
    // The dialog comes up once the search has run for a moment; let it count a little.
    QTimer::singleShot(0, [&bSaved] {
        QWidget* pDialog = ShownSolveDialog();
        QVERIFY(pDialog);
        QTest::qWait(250);
        Save(*pDialog, "solving");
        bSaved = true;
        pDialog->close();
    });
    app.Frame().OnCommand(ID_SOLVE_FEWEST_MOVES);
    QVERIFY(bSaved);
}

void CScreenshotTest::fittedLevels_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QSize>("window");
    for (const QSize& window : {QSize(800, 600), QSize(1920, 1080)})
    {
        const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
        QTest::newRow(qPrintable("small-" + size)) << QStringLiteral("microban01_0003.sok") << window;
        QTest::newRow(qPrintable("large-" + size)) << QStringLiteral("sasquatch07_0044.sok") << window;
    }
}

void CScreenshotTest::fittedLevels()
{
    QFETCH(QString, level);
    QFETCH(QSize, window);
    CAppUnderTest app;
    app.Frame().resize(window);
    QTRY_COMPARE(app.Frame().size(), window);
    app.LoadRealLevel(level.toStdString());
    QVERIFY(app.Doc().IsPlayable());
    app.Key(Qt::Key_Up);
    Save(app.Frame(), QStringLiteral("fit-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
}

QTEST_MAIN(CScreenshotTest)
#include "ScreenshotTest.moc"
