#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "action_category.h"
#include "action_codes.h"
#include "backup_store.h"
#include "gesture_behavior.h"
#include "gesture_processing.h"
#include "hid_key_names.h"
#include "hub_settings_form.h"
#include "jack_activation.h"
#include "motion_type.h"
#include "one_action_summary.h"
#include "preset_threshold.h"
#include "screen_walk.h"
#include "simulated_settings.h"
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
#include "test_suite.h"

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


// The pseudo language: every translatable text is its English text between
// "⟦" and "⟧" (the catalogue is made from the sources at build time).
struct PseudoLanguage {
    QTranslator catalogue;
    bool loaded = false;
    PseudoLanguage()
    {
        qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
        loaded = catalogue.load(QStringLiteral(PSEUDO_CATALOGUE)) && QCoreApplication::installTranslator(&catalogue);
    }
    ~PseudoLanguage() { QCoreApplication::removeTranslator(&catalogue); }
};

// What is left of a shown text once its marked (translated) parts and the
// devices' own values are taken out: letters left there are words nobody
// could translate.
QString unmarkedWords(const QString &shown)
{
    // What the demo devices hold and report as it is (a device, a host or a
    // tracer may be named anything): their names, their hosts' names, the
    // Connect's tracers' names and their letters ("A" of "Tracer A").
    static const QStringList deviceValues{
            QStringLiteral("Vantor One"), QStringLiteral("Vantor Connect"), QStringLiteral("Office PC"),
            QStringLiteral("Tablet"),     QStringLiteral("Desktop"),        QStringLiteral("Tracer A"),
            QStringLiteral("Tracer B"),   QStringLiteral("Tracer C"),
            // The switch keys' names come from the keyboard (Qt's own catalogue translates them).
            QStringLiteral("Space"),      QStringLiteral("Tab")};
    static const QRegularExpression tracerLetter(QStringLiteral("\\b[ABC]\\b"));
    // Milliseconds read the same in every language ("1,000 ms").
    static const QRegularExpression milliseconds(QStringLiteral("\\d ms\\b"));
    static const QRegularExpression innermostMark(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
    QString rest = test::words(shown);
    for (qsizetype before = -1; before != rest.size();) {
        before = rest.size();
        rest.replace(innermostMark, QStringLiteral(" "));
    }
    for (const QString &value : deviceValues)
        rest.replace(value, QStringLiteral(" "));
    rest.replace(tracerLetter, QStringLiteral(" ")).replace(milliseconds, QStringLiteral(" "));
    static const QRegularExpression noLetters(QStringLiteral("^[^\\p{L}]*$"));
    return noLetters.match(rest).hasMatch() ? QString() : rest.simplified();
}

// Every shown text of the window (popups included) whose words are not all
// marked, as "text" (what is unmarked).
QStringList unmarkedTexts(QQuickWindow *window)
{
    QStringList found;
    for (QQuickItem *item : test::allItems(window)) {
        if (!test::seen(item)
            || !(item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")))
            continue;
        const QString shown = item->property("text").toString();
        const QString rest = unmarkedWords(shown);
        if (!rest.isEmpty())
            found.append(QStringLiteral("\"%1\" (%2)").arg(test::words(shown), rest));
    }
    found.removeDuplicates();
    return found;
}

// Warnings of the QML engine (of a file, a binding, the type loader) while
// it lives; every other message goes on as before.
class QmlWarnings {
public:
    QmlWarnings() : m_previous(qInstallMessageHandler(&QmlWarnings::handle)) { s_current = this; }
    ~QmlWarnings()
    {
        s_current = nullptr;
        qInstallMessageHandler(m_previous);
    }
    QmlWarnings(const QmlWarnings &) = delete;
    QmlWarnings &operator=(const QmlWarnings &) = delete;
    const QStringList &messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QmlWarnings *self = s_current;
        const QLatin1String category(context.category ? context.category : "");
        if (self && type != QtDebugMsg && type != QtInfoMsg
            && (category.startsWith(QLatin1String("qt.qml")) || category == QLatin1String("qml")
                || category == QLatin1String("js") || message.contains(QLatin1String(".qml"))))
            self->m_messages.append(message);
        if (self)
            self->m_previous(type, context, message);
    }
    static inline QmlWarnings *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_messages;
};

// The screen on top of the stack.
QQuickItem *currentScreen(const test::ScreensFixture &f)
{
    for (QQuickItem *page : f.findAll(QStringLiteral("page:") + f.router->currentLocation())) {
        if (auto *screen = page->property("item").value<QQuickItem *>())
            return screen;
    }
    return nullptr;
}

// The open dialogs (a popup owns the item that shows it).
QList<QObject *> openDialogs(const test::ScreensFixture &f)
{
    QList<QObject *> dialogs;
    for (QQuickItem *item : test::allItems(f.window)) {
        QObject *owner = item->parent();
        if (owner && owner->objectName() == QLatin1String("sleekDialog") && owner->property("opened").toBool()
            && !dialogs.contains(owner))
            dialogs.append(owner);
    }
    return dialogs;
}

void closeDialogs(const test::ScreensFixture &f)
{
    for (QObject *dialog : openDialogs(f))
        QMetaObject::invokeMethod(dialog, "close");
}

// The screen's own confirmations and choices (its "_confirm..." and
// "_choose..." functions); those taking an argument get 2 (a host's number).
QStringList dialogFunctions(QQuickItem *screen)
{
    QStringList names;
    const QMetaObject *meta = screen->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if ((name.startsWith("_confirm") || name.startsWith("_choose")) && method.parameterCount() <= 1)
            names.append(QString::fromLatin1(method.methodSignature()));
    }
    return names;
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
    void everyScreenMarkedInThePseudoLanguageWithoutQmlWarning_data() { test::addScreenRows(); }
    void everyScreenMarkedInThePseudoLanguageWithoutQmlWarning();
    void flowDialogsMarkedWithoutQmlWarning();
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

// Every screen of the demo screen list and the dialogs its own controls open,
// in the pseudo language: each shown text is marked (so it is translated),
// and the QML engine warns of nothing on the way.
void TestTranslations::everyScreenMarkedInThePseudoLanguageWithoutQmlWarning()
{
    QFETCH(QString, device);
    QFETCH(QString, location);
    const PseudoLanguage pseudo;
    QVERIFY(pseudo.loaded);
    const QmlWarnings warnings;
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QVERIFY(test::openScreen(f, device, location));
        QTest::qWait(100);
        QVERIFY(QQuickTest::qWaitForPolish(f.window));
        QStringList unmarked = unmarkedTexts(f.window);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String("\n"))));

        QQuickItem *screen = currentScreen(f);
        QVERIFY(screen);
        for (const QString &function : dialogFunctions(screen)) {
            const QMetaMethod method = screen->metaObject()->method(screen->metaObject()->indexOfMethod(qPrintable(function)));
            if (method.parameterCount() == 0)
                QVERIFY(method.invoke(screen));
            else
                QVERIFY(method.invoke(screen, Q_ARG(QVariant, QVariant(2))));
            QTRY_VERIFY2(!f.dialogTitles().isEmpty(), qPrintable(function));
            QVERIFY(QQuickTest::qWaitForPolish(f.window));
            unmarked = unmarkedTexts(f.window);
            QVERIFY2(unmarked.isEmpty(), qPrintable(function + QLatin1String(": ") + unmarked.join(QLatin1String("\n"))));
            closeDialogs(f);
            QTRY_VERIFY(f.dialogTitles().isEmpty());
        }
    }
    QVERIFY2(warnings.messages().isEmpty(), qPrintable(warnings.messages().join(QLatin1String("\n"))));
}

// The dialogs and notes that follow from what happens rather than from a
// confirmation: a firmware update's check, progress and outcome, unsaved
// changes, the save toast, a backup that cannot be written, a lost link.
void TestTranslations::flowDialogsMarkedWithoutQmlWarning()
{
    const PseudoLanguage pseudo;
    QVERIFY(pseudo.loaded);
    const QmlWarnings warnings;
    {
        FirmwareUpdateTimings timings = test::fastFirmwareTimings();
        timings.chunkPause = std::chrono::milliseconds(60);
        test::ScreensFixture f(timings, {}, 40 * 1024);
        QVERIFY(f.ready());
        // What is unmarked now, once the layout has settled.
        const auto unmarkedNow = [&] {
            QQuickTest::qWaitForPolish(f.window);
            return unmarkedTexts(f.window).join(QLatin1String("\n"));
        };
        // The dialog's way out, as Escape takes it.
        const auto wayOut = [&] {
            for (QObject *dialog : openDialogs(f))
                QMetaObject::invokeMethod(dialog, "answerEscape");
        };

        // A firmware update: offered, running, canceled; then a check the service refuses.
        QVERIFY(test::openScreen(f, QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
        QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
        f.click(f.find(QStringLiteral("firmwareButton")));
        QTRY_COMPARE(f.findAll(QStringLiteral("dialogAction")).size(), 2);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("update offered: ") + unmarkedNow()));
        for (QQuickItem *action : f.findAll(QStringLiteral("dialogAction"))) {
            if (!action->property("dialogAction").toMap().value(QStringLiteral("isDestructive")).toBool()) {
                f.click(action);
                break;
            }
        }
        QTRY_VERIFY(f.find(QStringLiteral("progressLayer")));
        QTRY_VERIFY(!f.text(QStringLiteral("transferRate")).isEmpty());
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("update running: ") + unmarkedNow()));
        f.click(f.find(QStringLiteral("progressCancel")));
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("update canceled: ") + unmarkedNow()));
        wayOut();
        QTRY_VERIFY(f.dialogTitles().isEmpty());
        f.service->faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = 500;
        QTRY_VERIFY(f.find(QStringLiteral("firmwareController")));
        QVERIFY(QMetaObject::invokeMethod(f.find(QStringLiteral("firmwareController")), "checkForUpdate"));
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("update check refused: ") + unmarkedNow()));
        wayOut();
        QTRY_VERIFY(f.dialogTitles().isEmpty());

        // Unsaved changes, then a save and its toast.
        auto *hub = f.find(QStringLiteral("vConnectDeviceInfoScreen"))->property("hub").value<HubSettingsForm *>();
        QVERIFY(hub);
        hub->setValue(HubSettingsForm::volumeField, 3);
        QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("changed: ") + unmarkedNow()));
        f.router->maybePop();
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("unsaved changes: ") + unmarkedNow()));
        closeDialogs(f);
        QTRY_VERIFY(f.dialogTitles().isEmpty());
        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_VERIFY(!hub->hasChanges());
        QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("saved: ") + unmarkedNow()));

        // A reset whose backup cannot be written.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.state->setBackupStore(BackupStore(blocker.fileName()));
        QVERIFY(test::openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
        QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
        f.click(f.find(QStringLiteral("resetButton")));
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        for (QQuickItem *action : f.findAll(QStringLiteral("dialogAction"))) {
            if (action->property("dialogAction").toMap().value(QStringLiteral("isDestructive")).toBool()) {
                f.click(action);
                break;
            }
        }
        QTRY_VERIFY(f.state->lastBackupError().size() > 0);
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("backup failed: ") + unmarkedNow()));
        wayOut();
        QTRY_VERIFY(f.dialogTitles().isEmpty());

        // The link lost: home, with the alert.
        f.central->device(QStringLiteral("Vantor One"))->loseLink();
        QTRY_COMPARE(f.dialogTitles().size(), 1);
        QVERIFY2(unmarkedNow().isEmpty(), qPrintable(QStringLiteral("link lost: ") + unmarkedNow()));
    }
    QVERIFY2(warnings.messages().isEmpty(), qPrintable(warnings.messages().join(QLatin1String("\n"))));
}

VANTOR_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
