// Pictures of the window for a person to look at: the start window, a Microban level in the
// middle of play, edit mode and the About box, as PNG files in the build folder.

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "Resource.h"

namespace
{

void Save(QWidget& widget, const char* pszName)
{
    QDir().mkpath(QStringLiteral(QUOVIX_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QUOVIX_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(pszName));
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
        QWidget* pDialog = QApplication::activeModalWidget();
        QVERIFY(pDialog);
        QTest::qWait(250);
        Save(*pDialog, "solving");
        bSaved = true;
        pDialog->close();
    });
    app.Frame().OnCommand(ID_SOLVE_FEWEST_MOVES);
    QVERIFY(bSaved);
}

QTEST_MAIN(CScreenshotTest)
#include "ScreenshotTest.moc"
