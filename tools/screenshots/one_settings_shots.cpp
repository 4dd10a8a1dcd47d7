/*
 * Drives the One's gesture and jack settings screens through the router and saves a picture at
 * each step: a screen as opened, the same screen after an edit made on its settings draft, and a
 * reset confirmation dialog. Items are looked up by object name among visible items of the window,
 * and the draft is read from a screen's form property. Every wait and save folds into one result,
 * so a failed step clears it while the later shots are still attempted.
 */
#include "one_settings_shots.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "app_state.h"
#include "router.h"
#include "settings_draft.h"

namespace {

// Depth-first search returning the first visible item of that name; an invisible item ends the
// search of its whole subtree.
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShown(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *shown(QQuickWindow *window, const QString &name)
{
    // Starting from the content item's parent also reaches items placed beside the content item,
    // such as open popups.
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    return findShown(root, name);
}

// Breadth-first, so of several visible buttons with the same text the one nearest the root wins; a
// button must match both its object name and its text property.
QQuickItem *dialogAction(QQuickWindow *window, const QString &label)
{
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == QLatin1String("dialogAction") && item->property("text").toString() == label)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

vantor::SettingsDraft *form(QQuickItem *screen)
{
    return screen ? screen->property("form").value<vantor::SettingsDraft *>() : nullptr;
}

} // namespace

bool shootOneSettingsScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                             const std::function<bool(const QString &)> &save,
                             const std::function<bool(const std::function<bool()> &)> &wait)
{
    bool ok = true;
    // Opens a screen over the One's home and shoots it; its editing form, if any.
    const auto open = [&](const QString &route, const QString &screenName, const QString &shot) {
        router.push(route);
        ok &= wait([&] { return shown(window, screenName) != nullptr; });
        ok &= save(shot);
        // When the screen never shows, form is given a null screen and returns null, so the caller
        // skips its edits.
        return form(shown(window, screenName));
    };
    const auto shootResetConfirmation = [&](const QString &screenName, const QString &shot) {
        QMetaObject::invokeMethod(shown(window, screenName), "_confirmReset");
        ok &= wait([&] { return dialogAction(window, QStringLiteral("Reset")) != nullptr; });
        ok &= save(shot);
        if (QQuickItem *cancel = dialogAction(window, QStringLiteral("Cancel")))
            QMetaObject::invokeMethod(cancel, "clicked");
        // Waiting for the Reset button to go away keeps the dialog out of the next picture.
        ok &= wait([&] { return dialogAction(window, QStringLiteral("Reset")) == nullptr; });
    };

    // The advanced gesture screen is pushed over the gesture screen, so it is still on top when
    // its reset confirmation is shot.
    router.go(QStringLiteral("/vone/home"));
    if (vantor::SettingsDraft *gesture = open(QStringLiteral("/vone/gesture"), QStringLiteral("vOneGestureScreen"),
                                              QStringLiteral("vone-gesture"))) {
        gesture->setValue(QStringLiteral("speed"), 400);
        gesture->setValue(QStringLiteral("behavior"), 1);
        ok &= save(QStringLiteral("vone-gesture-changed"));
        // The edited draft is shot before reload is called, so the picture shows the edit unsaved.
        gesture->reload();
    }
    if (vantor::SettingsDraft *advanced = open(QStringLiteral("/vone/gesture-advanced"),
                                               QStringLiteral("vOneGestureAdvancedScreen"),
                                               QStringLiteral("vone-gesture-advanced"))) {
        advanced->setValue(QStringLiteral("sensitivity"), 2);
        ok &= save(QStringLiteral("vone-gesture-advanced-changed"));
        advanced->reload();
    }
    shootResetConfirmation(QStringLiteral("vOneGestureAdvancedScreen"), QStringLiteral("vone-gesture-confirm-reset"));

    // The jack with every gesture shown.
    router.go(QStringLiteral("/vone/home"));
    // Set on the model before the jack screen opens, so that screen is shot with this behaviour in
    // place.
    state.oneModel()->setGestureBehavior(vantor::GestureBehavior::multiSwitch);
    open(QStringLiteral("/vone/jack-action"), QStringLiteral("vOneJackActionScreen"), QStringLiteral("vone-jack"));
    if (vantor::SettingsDraft *selection = open(QStringLiteral("/vone/jack-action-select/1"),
                                                QStringLiteral("vOneJackActionSelectionScreen"),
                                                QStringLiteral("vone-jack-select"))) {
        selection->setValue(QStringLiteral("activation"), 2);
        ok &= save(QStringLiteral("vone-jack-select-changed"));
        selection->reload();
    }
    // Back to home so the jack-advanced screen is pushed over home rather than over the selection
    // screen.
    router.go(QStringLiteral("/vone/home"));
    if (vantor::SettingsDraft *durations = open(QStringLiteral("/vone/jack-advanced"),
                                                QStringLiteral("jackAdvancedSettingsScreen"),
                                                QStringLiteral("vone-jack-advanced"))) {
        durations->setValue(QStringLiteral("longDuration"), 2500);
        ok &= save(QStringLiteral("vone-jack-advanced-changed"));
        durations->reload();
    }
    shootResetConfirmation(QStringLiteral("jackAdvancedSettingsScreen"), QStringLiteral("vone-jack-confirm-reset"));
    return ok;
}
