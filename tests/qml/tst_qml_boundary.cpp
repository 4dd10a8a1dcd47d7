/*
 * Tests the boundary between screen scripts and C++. AppState and the Router are placed in a bare
 * QQmlEngine's global object, and JavaScript snippets call them, storing what each then() callback
 * receives in a global object r. The tests check that device operations deliver true or false,
 * that push() resolves only when the pushed screen is popped and then with the pop's value, that
 * destroying the engine while calls wait lets them finish without running callbacks, and in which
 * folder and language the user guide is found. Results are polled with QTRY because callbacks
 * arrive later from the event loop.
 */
#include <QJSEngine>
#include <QQmlEngine>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../app/app_state_fixture.h"
#include "async_test.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "router.h"
#include "user_guide.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

// What a screen's script sees of AppState and the router: typed calls whose
// then() delivers the outcome.
class TestQmlBoundary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operationsDeliverTheirOutcome();
    void pushDeliversThePopResult();
    void noCallbackAfterTheEngineIsGone();
    void userGuideIsFoundInTheBestPlaceAndLanguage();

private:
    // CppOwnership stops the JS engine from deleting the object when its wrapper is collected; the
    // object stays owned by the fixture or the stack.
    static void expose(QQmlEngine &engine, const char *name, QObject *object)
    {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QString::fromLatin1(name), engine.newQObject(object));
    }
    // Errors are logged but still returned, so a failing snippet shows in the log while a
    // surrounding QTRY keeps polling.
    static QJSValue run(QQmlEngine &engine, const QString &script)
    {
        const QJSValue value = engine.evaluate(script);
        if (value.isError())
            qWarning("%s", qPrintable(value.toString()));
        return value;
    }
};

void TestQmlBoundary::operationsDeliverTheirOutcome()
{
    auto *central = sim::createDemoCentral();
    test::AppStateFixture f(central, std::make_unique<qml::QmlAppState>(central, test::fastTransportConfig()));
    QQmlEngine engine;
    qml::prepareEngine(engine);
    expose(engine, "appState", f.state.get());

    // Without a link a save sends nothing and delivers false.
    run(engine, "var r = {}; appState.saveVantorOneBtActions(2).then(function(ok) { r.unlinked = ok })");
    // Undefined means not yet delivered, so the wait checks definedness and the value false is
    // compared separately.
    QTRY_VERIFY(!run(engine, "r.unlinked").isUndefined());
    QCOMPARE(run(engine, "r.unlinked").toVariant(), QVariant(false));

    // A failing operation (no device of that name) delivers false; a good one true.
    run(engine, "appState.refreshDevices().then(function(ok) { r.refreshed = ok })");
    QTRY_COMPARE(run(engine, "r.refreshed").toVariant(), QVariant(true));
    run(engine, "appState.connectToDevice('Nobody').then(function(ok) { r.nobody = ok })");
    QTRY_COMPARE(run(engine, "r.nobody").toVariant(), QVariant(false));
    run(engine, "appState.connectToDevice('Vantor One').then(function(ok) { r.linked = ok })");
    // Connecting is given up to 20 s, longer than QTRY's default.
    QTRY_COMPARE_WITH_TIMEOUT(run(engine, "r.linked").toVariant(), QVariant(true), 20000);
    QVERIFY(f.state->isConnected());

    // The count is taken before the save so that exactly one new request can be required.
    const qsizetype before = f.device("Vantor One")->receivedRequests().size();
    run(engine, "appState.saveVantorOneBtActions(2).then(function(ok) { r.saved = ok })");
    QTRY_COMPARE_WITH_TIMEOUT(run(engine, "r.saved").toVariant(), QVariant(true), 20000);
    QCOMPARE(f.device("Vantor One")->receivedRequests().size(), before + 1);
}

void TestQmlBoundary::pushDeliversThePopResult()
{
    // The lambda turns a screen name into a test: URL for the router.
    Router router(appRouteTable(), [](const QString &screen) { return QUrl(QStringLiteral("test:/%1.qml").arg(screen)); });
    QQmlEngine engine;
    qml::prepareEngine(engine);
    expose(engine, "router", &router);
    router.go(QStringLiteral("/"));

    run(engine, "var r = {}; router.push('/vone/home').then(function(v) { r.popped = v; r.done = true })");
    // An unknown route resolves at once with undefined, and the stack keeps only "/" and
    // "/vone/home".
    run(engine, "router.push('/vone/nowhere').then(function(v) { r.failed = (v === undefined) })");
    QTRY_COMPARE(run(engine, "r.failed").toVariant(), QVariant(true));
    QCOMPARE(router.locations(), (QStringList{"/", "/vone/home"}));
    // After 20 ms r.done must still be undefined, because nothing has popped the first push yet.
    test::spin(20ms);
    QVERIFY(run(engine, "r.done").isUndefined());

    // Popping with "picked" resolves the first push with that value.
    QVERIFY(router.pop(QStringLiteral("picked")));
    QTRY_COMPARE(run(engine, "r.popped").toString(), QStringLiteral("picked"));
}

// A window torn down while a call waits: the call finishes, nobody is called.
void TestQmlBoundary::noCallbackAfterTheEngineIsGone()
{
    auto *central = sim::createDemoCentral();
    test::AppStateFixture f(central, std::make_unique<qml::QmlAppState>(central, test::fastTransportConfig()));
    Router router(appRouteTable(), [](const QString &screen) { return QUrl(QStringLiteral("test:/%1.qml").arg(screen)); });
    router.go(QStringLiteral("/"));
    {
        QQmlEngine engine;
        qml::prepareEngine(engine);
        expose(engine, "appState", f.state.get());
        expose(engine, "router", &router);
        // Each callback throws, so any that ran would surface as an error.
        run(engine, "appState.refreshDevices().then(function() { throw new Error('called') })");
        run(engine, "router.push('/vone/home').then(function() { throw new Error('called') })");
    }
    // The router still pops the screen pushed from the vanished engine.
    QVERIFY(router.pop());
    test::runAsync(f.state->refreshDevices());
    test::spin(50ms);
    // Depth 1 after the pop confirms the push from the destroyed engine took effect.
    QCOMPARE(router.depth(), 1);
}

// "Help" opens the installed guide before the build's or the sources' copy,
// in the first of the system's languages it has, else in English.
void TestQmlBoundary::userGuideIsFoundInTheBestPlaceAndLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Creates an empty file and any missing folders on its path; only its existence matters.
    const auto page = [&](const QString &path) {
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(path)).path()));
        QFile file(dir.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    };
    page(QStringLiteral("installed/en/index.html"));
    page(QStringLiteral("build/en/index.html"));
    page(QStringLiteral("build/de/index.html"));
    const QStringList roots{dir.filePath(QStringLiteral("installed")), dir.filePath(QStringLiteral("build"))};
    using qml::UserGuide;
    // Root order beats language order: installed has only en, so with de-DE first the result is
    // installed/en and not build/de.
    QCOMPARE(UserGuide::locate(roots, {QStringLiteral("de-DE"), QStringLiteral("en-US")}),
             dir.filePath(QStringLiteral("installed/en/index.html")));
    // "de_AT" with an underscore still finds the de folder.
    QCOMPARE(UserGuide::locate({roots.last()}, {QStringLiteral("de_AT")}), dir.filePath(QStringLiteral("build/de/index.html")));
    // A language with no folder falls back to en.
    QCOMPARE(UserGuide::locate({roots.last()}, {QStringLiteral("fr-FR")}), dir.filePath(QStringLiteral("build/en/index.html")));
    // With nothing found the result is an empty string.
    QCOMPARE(UserGuide::locate({dir.filePath(QStringLiteral("nowhere"))}, {QStringLiteral("en")}), QString());
    QVERIFY(UserGuide::searchRoots().size() >= 3);
}

VANTOR_TEST_MAIN(TestQmlBoundary)
#include "tst_qml_boundary.moc"
