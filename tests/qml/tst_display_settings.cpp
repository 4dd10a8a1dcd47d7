// The display settings (high contrast, text size): their rules, what is
// remembered, and the theme that follows them at once.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "contrast.h"
#include "display_settings.h"
#include "quick_setup.h"
#include "test_suite.h"

using vantor::qml::DisplaySettings;

namespace {

// Puts the process's display settings back as a test found them.
struct DisplayReset {
    // The destructor also runs when a test fails part way, so later tests start with no stored
    // file, no high contrast and text at 100.
    ~DisplayReset()
    {
        // Storage is detached first so that the two resets below are not written into the settings
        // file the test used.
        DisplaySettings::instance()->storeChangesIn(nullptr);
        DisplaySettings::instance()->setHighContrast(false);
        DisplaySettings::instance()->setTextScale(100);
    }
};

} // namespace

class TestDisplaySettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { vantor::qml::prepareQuickUi(); }
    void textScaleForFontSize_data();
    void textScaleForFontSize();
    void parseTextScale_data();
    void parseTextScale();
    void choicesAreRememberedAndRestored();
    void themeFollowsTheSettingsAtOnce();
    void highContrastColoursMeetTheirRatios_data();
    void highContrastColoursMeetTheirRatios();
};

// The rows tie a system font size in points to the text scale taken from it. 11 gives 100, 14
// gives 125, 16.5 (1.5 × 11) gives 150 and 22 (2 × 11) gives 200. A size below the usual stays at
// 100, and one beyond the largest stops at 200.
void TestDisplaySettings::textScaleForFontSize_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("percent");
    QTest::newRow("small desktop font") << 9.0 << 100;
    QTest::newRow("usual") << 11.0 << 100;
    QTest::newRow("a little larger") << 14.0 << 125;
    QTest::newRow("half as large again") << 16.5 << 150;
    QTest::newRow("double") << 22.0 << 200;
    QTest::newRow("beyond the largest") << 40.0 << 200;
    // QFont reports a point size of -1 for a font sized in pixels, and such a font must fall back
    // to 100.
    QTest::newRow("unknown (pixel-sized font)") << -1.0 << 100;
}

void TestDisplaySettings::textScaleForFontSize()
{
    QFETCH(double, points);
    QFETCH(int, percent);
    QCOMPARE(DisplaySettings::textScaleForFontSize(points), percent);
}

void TestDisplaySettings::parseTextScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent"); // 0: refused
    QTest::newRow("plain") << "150" << 150;
    QTest::newRow("with percent sign") << "200%" << 200;
    QTest::newRow("spaces") << " 125 " << 125;
    QTest::newRow("not offered") << "175" << 0;
    QTest::newRow("smaller than standard") << "50" << 0;
    QTest::newRow("words") << "large" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestDisplaySettings::parseTextScale()
{
    QFETCH(QString, text);
    QFETCH(int, percent);
    // value_or(0) turns a refused string into 0, the column's marker. The rows accept a trailing
    // percent sign and surrounding spaces, and refuse a size not offered (175), a size below
    // standard (50), words and empty text.
    QCOMPARE(DisplaySettings::parseTextScale(text).value_or(0), percent);
}

void TestDisplaySettings::choicesAreRememberedAndRestored()
{
    DisplayReset reset;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("display.ini"));
    DisplaySettings *display = DisplaySettings::instance();

    // Nothing stored: the text size follows the system's; no high contrast.
    display->setHighContrast(true);
    // restore takes the settings to read and the system's scale. With nothing stored it sets the
    // text scale to 150 and also clears the high contrast set just above, so it replaces the state
    // rather than merging with it.
    display->restore(QSettings(file, QSettings::IniFormat), 150);
    QCOMPARE(display->textScale(), 150);
    QVERIFY(!display->highContrast());

    // From here on each change is written to the file, and the later restore reads it back.
    display->storeChangesIn(new QSettings(file, QSettings::IniFormat));
    display->setHighContrast(true);
    display->setTextScale(190); // the nearest offered size
    // 190 is not an offered size, so it becomes 200, and 200 is also the value stored.
    QCOMPARE(display->textScale(), 200);

    // A later start reads them back, whatever the system's size.
    display->storeChangesIn(nullptr);
    // Storage was detached above, so these resets act like a fresh start and leave the file's true
    // and 200 in place.
    display->setHighContrast(false);
    display->setTextScale(100);
    // The system's 125 is ignored because the file holds a valid 200.
    display->restore(QSettings(file, QSettings::IniFormat), 125);
    QVERIFY(display->highContrast());
    QCOMPARE(display->textScale(), 200);

    // A stored size that is not offered counts as none.
    {
        // Leaving this block destroys the QSettings, which writes the change to the file before
        // the restore below opens it again.
        QSettings edited(file, QSettings::IniFormat);
        edited.setValue(QStringLiteral("display/textScale"), 130);
    }
    display->restore(QSettings(file, QSettings::IniFormat), 125);
    // The stored 130 is refused, so the system's 125 is used.
    QCOMPARE(display->textScale(), 125);
}

void TestDisplaySettings::themeFollowsTheSettingsAtOnce()
{
    DisplayReset reset;
    QQmlEngine engine;
    vantor::qml::prepareEngine(engine);
    QQmlComponent component(&engine);
    // The probe binds its four properties to the AppColors and AppFonts singletons. Because they
    // are bindings, later DisplaySettings changes show on the same object without creating it
    // again.
    component.setData("import QtQuick\nimport Vantor\nQtObject {\n"
                      "  property color text: AppColors.textSecondary\n"
                      "  property color ring: AppColors.focusRing\n"
                      "  property int body: AppFonts.body\n"
                      "  property int caption: AppFonts.caption\n}\n",
                      QUrl());
    std::unique_ptr<QObject> probe(component.create());
    // On failure, errorString gives the QML error, such as a missing import or an unknown member.
    QVERIFY2(probe, qPrintable(component.errorString()));

    // The standard look is the specified one.
    QCOMPARE(probe->property("text").value<QColor>(), QColor(QStringLiteral("#8E8E93")));
    QCOMPARE(probe->property("ring").value<QColor>(), QColor(QStringLiteral("#2068F7")));
    // At 100 percent, body text is 16 and captions are 12. The later checks are these values
    // scaled: 16 × 1.5 = 24, 12 × 1.5 = 18 and 16 × 2 = 32.
    QCOMPARE(probe->property("body").toInt(), 16);
    QCOMPARE(probe->property("caption").toInt(), 12);

    DisplaySettings::instance()->setHighContrast(true);
    DisplaySettings::instance()->setTextScale(150);
    QCOMPARE(probe->property("text").value<QColor>(), QColor(QStringLiteral("#3D3D42")));
    QCOMPARE(probe->property("body").toInt(), 24);
    QCOMPARE(probe->property("caption").toInt(), 18);

    DisplaySettings::instance()->setTextScale(200);
    QCOMPARE(probe->property("body").toInt(), 32);
    // Turning high contrast off brings back the standard secondary colour while the text stays at
    // 200.
    DisplaySettings::instance()->setHighContrast(false);
    QCOMPARE(probe->property("text").value<QColor>(), QColor(QStringLiteral("#8E8E93")));
}

// The pairs the screens draw: a text (or mark) colour on a fill.
void TestDisplaySettings::highContrastColoursMeetTheirRatios_data()
{
    // Each of the six fills is paired with eleven text colours at 4.5:1 and six edge colours at
    // 3:1, which makes 102 rows. addRow names each row like "focusRing on card".
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("ratio");
    const double text = 4.5;
    const double mark = 3.0; // focus rings, outlines, control edges
    const QStringList fills{"card", "screenBackground", "homeBackground", "hoverWhite", "changedRow",
                            "dialogBackground"};
    for (const QString &fill : fills) {
        for (const char *ink : {"textPrimary", "textSecondary", "textValue", "textBusy", "primaryBlue", "accentBlue",
                                "dialogAction", "destructive", "success", "error", "paired"})
            QTest::addRow("%s on %s", ink, qPrintable(fill)) << QString::fromLatin1(ink) << fill << text;
        for (const char *edge : {"focusRing", "cardBorder", "switchTrackOff", "divider", "disabledCheck", "scrollHandle"})
            QTest::addRow("%s on %s", edge, qPrintable(fill)) << QString::fromLatin1(edge) << fill << mark;
    }
    // These six pairs are drawn only on their own fill, so they are listed one by one rather than
    // crossed with every fill.
    QTest::newRow("on the blue cards") << "textOnAccent" << "primaryBlue" << text;
    QTest::newRow("on the blue switch") << "switchKnob" << "accentBlue" << mark;
    QTest::newRow("on the light cards") << "textOnLightCard" << "lightBlueCard" << text;
    QTest::newRow("on the refresh button") << "textOnRefreshButton" << "refreshButton" << text;
    QTest::newRow("toast") << "textOnToast" << "toastBackground" << text;
    QTest::newRow("demo marker") << "markerText" << "markerBackground" << text;
}

void TestDisplaySettings::highContrastColoursMeetTheirRatios()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(double, ratio);
    DisplayReset reset;
    // High contrast is switched on before the component is created, so every colour read below is
    // a high-contrast one.
    DisplaySettings::instance()->setHighContrast(true);
    QQmlEngine engine;
    vantor::qml::prepareEngine(engine);
    QQmlComponent component(&engine);
    // The row's two names are placed into the QML source as AppColors members, and page is always
    // screenBackground.
    component.setData(QStringLiteral("import QtQuick\nimport Vantor\nQtObject {\n"
                                     "  property color ink: AppColors.%1\n  property color fill: AppColors.%2\n"
                                     "  property color page: AppColors.screenBackground\n}\n")
                              .arg(foreground, background)
                              .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    // A translucent fill is seen over the screen's background.
    const QColor page = probe->property("page").value<QColor>();
    // The fill is first blended over the page and the ink then over that result, so translucency
    // in either colour is measured as it would appear on screen.
    const QColor fill = vantor::test::blend(probe->property("fill").value<QColor>(), page);
    const QColor ink = vantor::test::blend(probe->property("ink").value<QColor>(), fill);
    const double measured = vantor::test::contrastRatio(ink, fill);
    // The message gives the pair, the measured ratio to two decimals and the wanted ratio, for
    // example "focusRing on card: 2.80:1, wants 3:1".
    QVERIFY2(measured >= ratio, qPrintable(QStringLiteral("%1 on %2: %3:1, wants %4:1")
                                                   .arg(foreground, background).arg(measured, 0, 'f', 2).arg(ratio)));
}

VANTOR_TEST_MAIN(TestDisplaySettings)
#include "tst_display_settings.moc"
