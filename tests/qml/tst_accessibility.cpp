// Keyboard and accessibility behaviour of the built screens, offscreen: what
// a screen reader or switch access sees through Qt's accessibility interface
// (the one the platform bridges expose), and what a keyboard user can reach.
#include <QAccessible>
#include <QFont>
#include <QQuickWindow>
#include <algorithm>
#include <tuple>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "contrast.h"
#include "demo_screens.h"
#include "display_settings.h"
#include "hub_settings_form.h"
#include "route_table.h"
#include "router.h"
#include "screen_walk.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;
using test::addScreenRows;
using test::allItems;
using test::openScreen;
using test::seen;
using test::words;

namespace {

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
// Exposed: the text, an ancestor, or an item standing in for it over its
// whole place (a styled text's plain words) carries its words; or the text
// gives its own spoken form of an abbreviation ("U 20 deg": "up 20 degrees"),
// which keeps every number shown.
bool exposed(QQuickItem *text, const QString &shown)
{
    for (QQuickItem *p = text; p; p = p->parentItem()) {
        if (words(accessibleName(p)).contains(shown, Qt::CaseInsensitive))
            return true;
    }
    for (QQuickItem *child : text->childItems()) {
        if (child->size() == text->size() && words(accessibleName(child)).contains(shown, Qt::CaseInsensitive))
            return true;
    }
    const QString spoken = accessibleName(text);
    if (spoken.isEmpty() || spoken == text->property("text").toString())
        return false;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(shown); it.hasNext();) {
        if (!spoken.contains(it.next().captured()))
            return false;
    }
    return shown.contains(number);
}

QQuickItem *ancestorInheriting(QQuickItem *item, const char *className)
{
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->inherits(className))
            return p;
    }
    return nullptr;
}

// The same screens in each display set-up: the standard look, and high
// contrast with the largest text (the set-up where most can go wrong; the
// colours do not change the layout).
void addScreenRowsInEachLook()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<int>("textScale");
    const QList<DemoScreen> screens = test::everyScreen();
    for (const auto &[look, highContrast, scale] : {std::tuple{"standard", false, 100}, std::tuple{"high contrast 200 %", true, 200}}) {
        for (const DemoScreen &screen : screens)
            QTest::addRow("%s, %s", qPrintable(screen.name), look) << screen.deviceName << screen.location << highContrast << scale;
    }
}

// Sets the display settings for one test and puts the standard ones back.
struct DisplayLook {
    DisplayLook(bool highContrast, int textScale)
    {
        qml::DisplaySettings::instance()->setHighContrast(highContrast);
        qml::DisplaySettings::instance()->setTextScale(textScale);
    }
    ~DisplayLook()
    {
        qml::DisplaySettings::instance()->setHighContrast(false);
        qml::DisplaySettings::instance()->setTextScale(100);
    }
};

// The items in the order they are painted: children after their parent (those
// with a negative z before it), siblings by z, then by order.
void collectPainted(QQuickItem *item, QList<QQuickItem *> &out)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children) {
        if (child->z() < 0)
            collectPainted(child, out);
    }
    out.append(item);
    for (QQuickItem *child : children) {
        if (child->z() >= 0)
            collectPainted(child, out);
    }
}

double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1.0;
    for (const QQuickItem *p = item; p; p = p->parentItem())
        opacity *= p->opacity();
    return opacity;
}

bool enabledUpToWindow(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (!p->isEnabled())
            return false;
    }
    return true;
}

// The point is inside every clipping ancestor of the item (a scrolled card
// under a fixed footer is cut off there, not painted).
bool unclippedAt(const QQuickItem *item, const QPointF &point)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->clip() && !p->mapRectToScene(QRectF(0, 0, p->width(), p->height())).contains(point))
            return false;
    }
    return true;
}

// What the eye sees behind the middle of a text: the window's colour with
// every filled rectangle painted before the text over that point (and not
// clipped away there) laid on it.
QColor colourBehind(QQuickWindow *window, const QList<QQuickItem *> &painted, QQuickItem *text)
{
    const QPointF middle = text->mapToScene(QPointF(text->width() / 2, text->height() / 2));
    QColor behind = window->color();
    for (QQuickItem *item : painted) {
        if (item == text)
            break;
        if (!item->inherits("QQuickRectangle") || !seen(item))
            continue;
        const QColor fill = item->property("color").value<QColor>();
        if (fill.alpha() == 0 || !item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).contains(middle)
            || !unclippedAt(item, middle))
            continue;
        behind = test::blend(fill, behind, effectiveOpacity(item));
    }
    return behind;
}

// WCAG's large text: 18 pt (24 px), or 14 pt (18.66 px) bold, at the standard size.
bool isLargeText(const QQuickItem *text, int textScale)
{
    const QFont font = text->property("font").value<QFont>();
    const double standardPixels = font.pixelSize() * 100.0 / textScale;
    return standardPixels >= 24 || (standardPixels >= 18.66 && font.weight() >= QFont::Bold);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void everyTextExposedAndNothingCutAtMinimumSize_data() { addScreenRowsInEachLook(); }
    void everyTextExposedAndNothingCutAtMinimumSize();
    void openingScreenFocusesItsTitle_data() { addScreenRows(); }
    void openingScreenFocusesItsTitle();
    void firmwareLayerKeepsTheKeyboardInside();
    void resetDialogOpensWithRingAndEscapeCancels();
    void enterTogglesTheSwitch();
    void volumeMenuKeyboard();
    void focusedControlScrollsIntoView();
    void statusCarriesAMarkInHighContrast();
    void hoveredBackKeepsItsContrastInHighContrast();
    void displaySettingsFromHomeApplyAtOnce();
};

void TestAccessibility::everyTextExposedAndNothingCutAtMinimumSize()
{
    QFETCH(QString, device);
    QFETCH(QString, location);
    QFETCH(bool, highContrast);
    QFETCH(int, textScale);
    const DisplayLook look(highContrast, textScale);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    f.window->resize(360, 560);
    QVERIFY(openScreen(f, device, location));
    QTest::qWait(100);
    QVERIFY(QQuickTest::qWaitForPolish(f.window));

    int texts = 0;
    QList<QQuickItem *> painted;
    collectPainted(f.window->contentItem()->parentItem() ? f.window->contentItem()->parentItem() : f.window->contentItem(),
                   painted);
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
            // Not wider than its place (unless it shrinks to fit), and inside the window.
            if (item->property("wrapMode").toInt() == 0 && item->property("fontSizeMode").toInt() == 0)
                QVERIFY2(item->implicitWidth() <= item->width() + 1,
                         qPrintable(QStringLiteral("wider than its place: \"%1\" needs %2, has %3")
                                           .arg(shown)
                                           .arg(item->implicitWidth())
                                           .arg(item->width())));
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(place.left() >= -1 && place.right() <= f.window->width() + 1,
                     qPrintable(QStringLiteral("beyond the window's edge: \"%1\" spans x %2 to %3")
                                       .arg(shown)
                                       .arg(place.left())
                                       .arg(place.right())));
            // High contrast: every text readable against what is behind it
            // (a disabled control's words are exempt, as WCAG has it).
            if (highContrast && enabledUpToWindow(item)) {
                const QColor behind = colourBehind(f.window, painted, item);
                const QColor ink = test::blend(item->property("color").value<QColor>(), behind, effectiveOpacity(item));
                const double ratio = test::contrastRatio(ink, behind);
                const double wanted = isLargeText(item, textScale) ? 3.0 : 4.5;
                QVERIFY2(ratio >= wanted, qPrintable(QStringLiteral("\"%1\": %2 on %3 is %4:1, wants %5:1")
                                                             .arg(shown, ink.name(), behind.name())
                                                             .arg(ratio, 0, 'f', 2)
                                                             .arg(wanted)));
            }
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
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, device, location));
    if (location == QLatin1String("/")) {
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
    // The heading says what the title bar shows.
    QVERIFY(!focused->property("text").toString().isEmpty());
    QCOMPARE(accessibleName(focused), focused->property("text").toString());
    // Tab goes on to the controls from there (or to a fact of a device's
    // information, read where the person is); on the action test pad it is
    // one of the keys tested, and brings the keyboard to "Stop Testing".
    QTest::keyClick(f.window, Qt::Key_Tab);
    if (location == QLatin1String("/test-actions")) {
        QCOMPARE(f.window->activeFocusItem()->objectName(), QStringLiteral("stopTestingButton"));
        return;
    }
    QTRY_VERIFY(isControl(accessibleRole(f.window->activeFocusItem()))
                || accessibleRole(f.window->activeFocusItem()) == QAccessible::StaticText);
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

void TestAccessibility::statusCarriesAMarkInHighContrast()
{
    const auto shownMarks = [](test::ScreensFixture &f) {
        int shown = 0;
        for (QQuickItem *mark : f.findAll(QStringLiteral("statusMark")))
            shown += seen(mark) ? 1 : 0;
        return shown;
    };
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QVERIFY(openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/action-summary")));
        QTRY_COMPARE(f.findAll(QStringLiteral("actionCount")).size(), 4);
        QCOMPARE(shownMarks(f), 0); // the standard look as it was
    }
    const DisplayLook look(true, 100);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/action-summary")));
    // "Connected" and "Plugged"; not "Paired" or "Not Paired".
    QTRY_COMPARE(shownMarks(f), 2);
}

void TestAccessibility::displaySettingsFromHomeApplyAtOnce()
{
    const DisplayLook look(false, 100);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QTRY_VERIFY(f.find(QStringLiteral("displaySettingsButton")));
    QQuickItem *refreshLabel = nullptr;
    for (QQuickItem *item : allItems(f.window)) {
        if (item->inherits("QQuickText") && item->property("text").toString() == QLatin1String("Refresh"))
            refreshLabel = item;
    }
    QVERIFY(refreshLabel);
    const int standardSize = refreshLabel->property("font").value<QFont>().pixelSize();

    // Reached by keyboard from the home screen.
    QQuickItem *button = f.find(QStringLiteral("displaySettingsButton"));
    for (int i = 0; i < 10 && f.window->activeFocusItem() != button; ++i)
        QTest::keyClick(f.window, Qt::Key_Tab);
    QCOMPARE(f.window->activeFocusItem(), button);
    QCOMPARE(accessibleName(button), QStringLiteral("Settings"));
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/display-settings"));

    QTRY_VERIFY(f.find(QStringLiteral("textScale:200")));
    f.click(f.find(QStringLiteral("textScale:200")));
    QTRY_COMPARE(qml::DisplaySettings::instance()->textScale(), 200);
    f.click(f.find(QStringLiteral("highContrastSwitch")));
    QTRY_VERIFY(qml::DisplaySettings::instance()->highContrast());

    // The screen underneath follows at once, without a restart.
    QCOMPARE(refreshLabel->property("font").value<QFont>().pixelSize(), 2 * standardSize);
}

// The pointer resting on "Back" (left there by an earlier click, too) must
// not take its words below 4.5:1 in high contrast.
void TestAccessibility::hoveredBackKeepsItsContrastInHighContrast()
{
    const DisplayLook look(true, 100);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(openScreen(f, QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QVERIFY(QQuickTest::qWaitForPolish(f.window));
    QQuickItem *back = nullptr;
    for (QQuickItem *item : allItems(f.window)) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("AppBackButton")) && seen(item))
            back = item;
    }
    QVERIFY(back);
    QQuickItem *words = nullptr;
    for (QQuickItem *item : allItems(f.window)) {
        if (item->inherits("QQuickText") && back->isAncestorOf(item))
            words = item;
    }
    QVERIFY(words);
    QTest::mouseMove(f.window, back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
    QTRY_VERIFY(back->property("hovered").toBool());
    QTRY_COMPARE(words->property("color").value<QColor>().rgba(), back->property("tint").value<QColor>().rgba());
    QList<QQuickItem *> painted;
    collectPainted(f.window->contentItem(), painted);
    const QColor behind = colourBehind(f.window, painted, words);
    const double ratio = test::contrastRatio(words->property("color").value<QColor>(), behind);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("hovered \"Back\" is %1:1").arg(ratio, 0, 'f', 2)));
}

VANTOR_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
