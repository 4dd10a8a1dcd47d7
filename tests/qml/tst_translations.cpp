#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "action_category.h"
#include "action_codes.h"
#include "gesture_behavior.h"
#include "gesture_processing.h"
#include "hid_key_names.h"
#include "jack_activation.h"
#include "motion_type.h"
#include "one_action_summary.h"
#include "preset_threshold.h"
#include "screens_fixture.h"
#include "sensitivity_level.h"
#include "tracer_location.h"
#include "tracer_mode.h"
#include "translations.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_counter_value.h"
#include "vconnect_mouse_cursor_option.h"
#include "vconnect_output_actions.h"
#include "vconnect_switch_input_direction.h"
#include "vconnect_switch_input_gesture.h"
#include "vocabulary.h"
#include "volume_level.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

using namespace vantor;

namespace {

// Every text the visible items of the window show.
void collectTexts(QQuickItem *item, QStringList &out)
{
    if (!item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        out.append(text.toString());
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

QStringList shownTexts(const test::ScreensFixture &f)
{
    QStringList texts;
    collectTexts(f.window->contentItem(), texts);
    return texts;
}

const QLocale german(QLocale::German, QLocale::Germany);

template<typename Enumeration>
void addDisplayNames(QStringList &names)
{
    for (const Enumeration &value : Enumeration::values())
        names.append(value.displayName());
}

// Every name of the devices' vocabulary a screen can show.
QStringList deviceVocabulary()
{
    QStringList names = mouseActionNames();
    names << QStringLiteral("None");
    for (int code = 0; code < 256; ++code) {
        if (const auto key = hidKeyName(code))
            names.append(*key);
    }
    addDisplayNames<GestureBehavior>(names);
    addDisplayNames<GestureProcessing>(names);
    addDisplayNames<JackActivation>(names);
    addDisplayNames<MotionType>(names);
    addDisplayNames<PresetThreshold>(names);
    addDisplayNames<SensitivityLevel>(names);
    addDisplayNames<TracerLocation>(names);
    addDisplayNames<TracerMode>(names);
    addDisplayNames<VConnectActionSwitchInput>(names);
    addDisplayNames<VConnectCounterValue>(names);
    for (const VConnectMouseCursorOption &option : VConnectMouseCursorOption::orderedOptions())
        names.append(option.displayName());
    addDisplayNames<VConnectSwitchInputDirection>(names);
    addDisplayNames<VConnectSwitchInputGesture>(names);
    addDisplayNames<VolumeLevel>(names);
    for (const ActionCategory &category : ActionCategory::values())
        names.append(category.headerText());
    for (const auto &entry : VConnectOutputActions::bluetoothActions())
        names.append(entry.name);
    for (const auto &entry : VConnectOutputActions::systemActions())
        names.append(entry.name);
    for (const auto &category : VConnectOutputActions::selectionCategories())
        names.append(category.name);
    names << QStringLiteral("Controller");
    names.removeDuplicates();
    return names;
}

// Names that read the same in German: letters, digits, function keys, and a few words.
bool readsTheSameInGerman(const QString &name)
{
    static const QRegularExpression symbol(QStringLiteral("^([A-Z0-9]|F\\d+)$"));
    static const QStringList same{QStringLiteral("Tab"),    QStringLiteral("Auto"),       QStringLiteral("Linear"),
                                  QStringLiteral("Gyro"),   QStringLiteral("Joystick"),   QStringLiteral("Proportional"),
                                  QStringLiteral("Finger"), QStringLiteral("Controller")};
    return symbol.match(name).hasMatch() || same.contains(name);
}


} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void cleanup() { qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); }
    void languageFromTheLocale_data();
    void languageFromTheLocale();
    void everyDeviceNameHasAGermanText();
    void germanScreens();
    void germanDeviceNamesOnScreens();
    void switchingBackGivesEnglish();
};

void TestTranslations::languageFromTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << german << QStringLiteral("de");
    QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << QStringLiteral("de");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString();
    QTest::newRow("French falls back to English") << QLocale(QLocale::French, QLocale::France) << QString();
}

void TestTranslations::languageFromTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QCOMPARE(qml::installTranslations(*qApp, locale), language);
    const QString expected = language.isEmpty() ? QStringLiteral("Connected") : QStringLiteral("Verbunden");
    QCOMPARE(connectionStatusText(ConnectionStatus::connected), expected);
}

void TestTranslations::everyDeviceNameHasAGermanText()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    QStringList untranslated;
    const QStringList names = deviceVocabulary();
    QVERIFY(names.size() > 100);
    for (const QString &name : names) {
        if (vocabularyText(name) == name && !readsTheSameInGerman(name))
            untranslated.append(name);
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String(", "))));
    // Numbered names go by their pattern; unknown names are shown as they are.
    QCOMPARE(vocabularyText(QStringLiteral("Manual Switch 4")), QStringLiteral("Manueller Schalter 4"));
    QCOMPARE(vocabularyText(QStringLiteral("Right Tilt Hold")), QStringLiteral("Rechtsneigung halten"));
    QCOMPARE(vocabularyText(QStringLiteral("Desk 2")), QStringLiteral("Desk 2"));
}

void TestTranslations::germanScreens()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    test::ScreensFixture f;
    QVERIFY(f.ready());

    // Texts of the QML catalogue and of the view models (C++), with values filled in.
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Geräteinformationen"));
    QStringList texts = shownTexts(f);
    for (const char *expected : {"Seriennummer", "Firmware-Version", "Geräteeinstellungen zurücksetzen"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(QLatin1String(" | "))));

    f.router->push(QStringLiteral("/vone/action-summary"));
    QTRY_VERIFY(shownTexts(f).contains(QStringLiteral("Bluetooth-Gerät 1")));
    texts = shownTexts(f);
    QVERIFY2(texts.contains(QStringLiteral("Klinkenbuchse")), qPrintable(texts.join(QLatin1String(" | "))));
    QVERIFY(std::any_of(texts.cbegin(), texts.cend(),
                        [](const QString &t) { return t.endsWith(QLatin1String(" Aktion")) || t.endsWith(QLatin1String(" Aktionen")); }));
    QVERIFY(!texts.contains(QStringLiteral("Jack")));
}

void TestTranslations::germanDeviceNamesOnScreens()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/tracer-summary")));
    // Tracer A of the demo hub: proportional, on the head.
    QTRY_VERIFY(shownTexts(f).contains(QStringLiteral("Kopf")));
    const QStringList texts = shownTexts(f);
    QVERIFY2(!texts.contains(QStringLiteral("Head")), qPrintable(texts.join(QLatin1String(" | "))));
    // The values stay English where the app keeps them: the hub's model.
    QCOMPARE(f.state->connectModel()->tracers().first().location.displayName(), QStringLiteral("Head"));
}

void TestTranslations::switchingBackGivesEnglish()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    QCOMPARE(qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)), QString());
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Device Information"));
    QVERIFY(shownTexts(f).contains(QStringLiteral("Serial Number")));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
