// Keyboard and accessibility behaviour of the built screens, offscreen: what
// a screen reader or switch access sees through Qt's accessibility interface
// (the one the platform bridges expose), and what a keyboard user can reach.
#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "hub_settings_form.h"
#include "screens_fixture.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

using namespace vantor;
using namespace std::chrono_literals;

namespace {

QString words(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Shown to the eye: visible and not fully transparent, up to the window.
bool seen(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() <= 0.0)
            return false;
    }
    return true;
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->role() : QAccessible::NoRole;
}

bool isControl(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
            || role == QAccessible::Slider || role == QAccessible::MenuItem || role == QAccessible::ComboBox;
}

// The text's words reach assistive technology: on the text itself (static
// text, heading) or in the name of what holds it (a control, a row).
bool exposed(QQuickItem *text, const QString &shown)
{
    for (QQuickItem *p = text; p; p = p->parentItem()) {
        if (accessibleName(p).contains(shown, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void collectItems(QQuickItem *item, QList<QQuickItem *> &out)
{
    out.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, out);
}

QList<QQuickItem *> allItems(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collectItems(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), items);
    return items;
}

// Opens a screen the way a user reaches it: the device home first.
bool openScreen(test::ScreensFixture &f, const QString &device, const QString &location)
{
    if (device.isEmpty())
        return f.router->currentLocation() == QStringLiteral("/");
    test::runAsync(f.state->refreshDevices());
    test::runAsync(f.state->connectToDevice(device));
    const QString home = device.contains(QLatin1String("Connect")) ? QStringLiteral("/vconnect/home")
                                                                     : QStringLiteral("/vone/home");
    f.router->go(home);
    if (location != home)
        f.router->push(location);
    return f.state->isConnected() && f.router->currentLocation() == location;
}

QQuickItem *ancestorInheriting(QQuickItem *item, const char *className)
{
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->inherits(className))
            return p;
    }
    return nullptr;
}

void addScreenRows()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("title");
    QTest::newRow("home") << QString() << QStringLiteral("/") << QString();
    QTest::newRow("one home") << QStringLiteral("Vantor One") << QStringLiteral("/vone/home") << QStringLiteral("Vantor One");
    QTest::newRow("one action summary") << QStringLiteral("Vantor One") << QStringLiteral("/vone/action-summary")
                                        << QStringLiteral("Assign Actions");
    QTest::newRow("one device info") << QStringLiteral("Vantor One") << QStringLiteral("/vone/device-info")
                                     << QStringLiteral("Device Information");
    QTest::newRow("connect home") << QStringLiteral("Vantor Connect") << QStringLiteral("/vconnect/home")
                                  << QStringLiteral("Vantor Connect");
    QTest::newRow("connect device info") << QStringLiteral("Vantor Connect") << QStringLiteral("/vconnect/device-info")
                                         << QStringLiteral("Device Information");
    QTest::newRow("connect tracer summary") << QStringLiteral("Vantor Connect") << QStringLiteral("/vconnect/tracer-summary")
                                            << QStringLiteral("Configure Tracers");
    QTest::newRow("connect tracer detail") << QStringLiteral("Vantor Connect")
                                           << QStringLiteral("/vconnect/tracer-detail/Tracer A") << QStringLiteral("Tracer A");
    QTest::newRow("connect tracer detail, gesture") << QStringLiteral("Vantor Connect")
                                                    << QStringLiteral("/vconnect/tracer-detail/Tracer B") << QStringLiteral("Tracer B");
    QTest::newRow("connect tracer range of motion") << QStringLiteral("Vantor Connect")
                                                    << QStringLiteral("/vconnect/tracer-rom/Tracer A") << QStringLiteral("Range of Motion");
    QTest::newRow("connect tracer advanced, deadzones") << QStringLiteral("Vantor Connect")
                                                        << QStringLiteral("/vconnect/tracer-advanced/Tracer A")
                                                        << QStringLiteral("Advanced Settings");
    QTest::newRow("connect tracer advanced, gesture") << QStringLiteral("Vantor Connect")
                                                      << QStringLiteral("/vconnect/tracer-advanced/Tracer B")
                                                      << QStringLiteral("Advanced Settings");
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void everyTextExposedAndNothingCutAtMinimumSize_data() { addScreenRows(); }
    void everyTextExposedAndNothingCutAtMinimumSize();
    void openingScreenFocusesItsTitle_data() { addScreenRows(); }
    void openingScreenFocusesItsTitle();
    void firmwareLayerKeepsTheKeyboardInside();
    void resetDialogOpensWithRingAndEscapeCancels();
    void enterTogglesTheSwitch();
    void volumeMenuKeyboard();
    void focusedControlScrollsIntoView();
};

void TestAccessibility::everyTextExposedAndNothingCutAtMinimumSize()
{
    QFETCH(QString, device);
    QFETCH(QString, location);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    f.window->resize(360, 560);
    QVERIFY(openScreen(f, device, location));
    QTest::qWait(100);
    QVERIFY(QQuickTest::qWaitForPolish(f.window));

    int texts = 0;
    for (QQuickItem *item : allItems(f.window)) {
        if (!seen(item))
            continue;
        if (item->inherits("QQuickText")) {
            const QString shown = words(item->property("text").toString());
            // Decorative glyphs (the volume row's up-down mark) carry no words.
            if (!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))))
                continue;
            ++texts;
            QVERIFY2(exposed(item, shown), qPrintable(QStringLiteral("not exposed: \"%1\"").arg(shown)));
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(QStringLiteral("cut off: \"%1\"").arg(shown)));
        }
        const QAccessible::Role role = accessibleRole(item);
        if (isControl(role)) {
            const QString name = accessibleName(item);
            QVERIFY2(!name.trimmed().isEmpty(), item->metaObject()->className());
            QVERIFY2(item->width() >= 44 && item->height() >= 44,
                     qPrintable(QStringLiteral("%1 is %2 x %3").arg(name).arg(item->width()).arg(item->height())));
        }
    }
    QVERIFY(texts > 0);
}

void TestAccessibility::openingScreenFocusesItsTitle()
{
    QFETCH(QString, device);
    QFETCH(QString, location);
    QFETCH(QString, title);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, device, location));
    if (title.isEmpty()) {
        // No title bar: the first control, named.
        QTRY_VERIFY(f.window->activeFocusItem() && isControl(accessibleRole(f.window->activeFocusItem())));
        QVERIFY(!accessibleName(f.window->activeFocusItem()).isEmpty());
        return;
    }
    QTRY_VERIFY(f.window->activeFocusItem());
    QTRY_COMPARE(f.window->activeFocusItem()->objectName(), QStringLiteral("screenTitle"));
    QQuickItem *focused = f.window->activeFocusItem();
    QVERIFY(focused->isVisible());
    QCOMPARE(accessibleRole(focused), QAccessible::Heading);
    QCOMPARE(accessibleName(focused), title);
    // Tab goes on to the controls from there.
    QTest::keyClick(f.window, Qt::Key_Tab);
    QTRY_VERIFY(isControl(accessibleRole(f.window->activeFocusItem())));
}

void TestAccessibility::firmwareLayerKeepsTheKeyboardInside()
{
    FirmwareUpdateTimings timings = test::fastFirmwareTimings();
    timings.chunkPause = 60ms;
    test::ScreensFixture f(timings, {}, 40 * 1024);
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    f.click(f.find(QStringLiteral("firmwareButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Available"});
    f.click(f.dialogAction(QStringLiteral("Update")));
    QTRY_VERIFY(f.find(QStringLiteral("progressLayer")));

    QQuickItem *cancel = f.find(QStringLiteral("progressCancel"));
    QVERIFY(cancel);
    QTRY_COMPARE(f.window->activeFocusItem(), cancel);
    QVERIFY(cancel->property("visualFocus").toBool());
    for (const auto key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(f.window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(f.window->activeFocusItem(), cancel);
    }
    // Enter answers the layer's own "Cancel", nothing underneath.
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Canceled"});
}

void TestAccessibility::resetDialogOpensWithRingAndEscapeCancels()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
    const qsizetype requestsBefore = f.central->device("Vantor One")->receivedRequests().size();
    f.click(f.find(QStringLiteral("resetButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    QQuickItem *first = f.dialogAction(QStringLiteral("Cancel"));
    QTRY_COMPARE(f.window->activeFocusItem(), first);
    QVERIFY(first->property("visualFocus").toBool());

    QTest::keyClick(f.window, Qt::Key_Escape);
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    QTest::qWait(100);
    QCOMPARE(f.central->device("Vantor One")->receivedRequests().size(), requestsBefore);
    QVERIFY(!f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vone/device-info"));
}

void TestAccessibility::enterTogglesTheSwitch()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("feedbackSwitch")));
    auto *hub = f.find(QStringLiteral("vConnectDeviceInfoScreen"))->property("hub").value<HubSettingsForm *>();
    QQuickItem *toggle = f.find(QStringLiteral("feedbackSwitch"));
    const bool before = hub->value(HubSettingsForm::feedbackLedField).toBool();
    toggle->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_COMPARE(hub->value(HubSettingsForm::feedbackLedField).toBool(), !before);
    QCOMPARE(toggle->property("checked").toBool(), !before);
    QTest::keyClick(f.window, Qt::Key_Enter);
    QTRY_COMPARE(hub->value(HubSettingsForm::feedbackLedField).toBool(), before);
    QTest::keyClick(f.window, Qt::Key_Space);
    QTRY_COMPARE(hub->value(HubSettingsForm::feedbackLedField).toBool(), !before);
}

void TestAccessibility::volumeMenuKeyboard()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeRow")));
    f.find(QStringLiteral("volumeRow"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Space);
    QTRY_VERIFY(f.find(QStringLiteral("volumeOption:High")));
    QTest::keyClick(f.window, Qt::Key_Down);

    // The highlighted entry carries the focus ring, and only it.
    QTRY_COMPARE(f.findAll(QStringLiteral("volumeOptionFocus")).size(), 1);
    QQuickItem *ring = f.find(QStringLiteral("volumeOptionFocus"));
    QVERIFY(ring->parentItem()->parentItem()->property("highlighted").toBool());
    QTest::keyClick(f.window, Qt::Key_Up);
    QTRY_COMPARE(f.findAll(QStringLiteral("volumeOptionFocus")).size(), 1);
    QVERIFY(f.find(QStringLiteral("volumeOptionFocus")) != ring);
    // No style ripple (the grey disc) anywhere while an entry is highlighted.
    for (QQuickItem *item : allItems(f.window))
        QVERIFY2(!(seen(item) && QString::fromLatin1(item->metaObject()->className()).contains("Ripple")),
                 item->metaObject()->className());

    // Alt+Left leaves the screen alone while the menu is open; Escape closes it.
    QTest::keyClick(f.window, Qt::Key_Left, Qt::AltModifier);
    QTest::qWait(100);
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
    QVERIFY(f.find(QStringLiteral("volumeOption:High")));
    QTest::keyClick(f.window, Qt::Key_Escape);
    QTRY_VERIFY(!f.find(QStringLiteral("volumeOption:High")));
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
}

void TestAccessibility::focusedControlScrollsIntoView()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    f.window->resize(360, 560);
    QVERIFY(openScreen(f, QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
    // A change waiting: the save bar covers the bottom of the window.
    f.find(QStringLiteral("vConnectDeviceInfoScreen"))->property("hub").value<HubSettingsForm *>()->setValue(HubSettingsForm::volumeField, 3);
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    QVERIFY(QQuickTest::qWaitForPolish(f.window));

    QQuickItem *reset = f.find(QStringLiteral("resetButton"));
    QQuickItem *area = ancestorInheriting(reset, "QQuickFlickable");
    QVERIFY(area);
    for (int i = 0; i < 20 && f.window->activeFocusItem() != reset; ++i)
        QTest::keyClick(f.window, Qt::Key_Tab);
    QCOMPARE(f.window->activeFocusItem(), reset);

    const QRectF shown = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    QTRY_VERIFY(shown.contains(reset->mapRectToScene(QRectF(0, 0, reset->width(), reset->height()))));
    const QQuickItem *saveBar = f.find(QStringLiteral("saveButton"));
    QVERIFY(reset->mapRectToScene(QRectF(0, 0, reset->width(), reset->height())).bottom()
            <= saveBar->mapToScene({0, 0}).y());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
