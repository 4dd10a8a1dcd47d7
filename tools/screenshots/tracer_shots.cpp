/*
 * Links the demo Connect, then shoots tracer screens reached by routes under its home: Tracer B's
 * detail editor after an unsaved change and with its location menu open, that tracer's advanced
 * settings and reset confirmation, and the screen shown for a tracer name with no match. Items are
 * found by object name among visible items, popups included, and each step's success folds into
 * one result that is logged when false.
 */
#include "tracer_shots.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "connect_tracer_detail_form.h"
#include "device_info_shots.h"
#include "router.h"

namespace {

// Keeps going after a match, collecting every visible item of that name in depth-first order; an
// invisible item's subtree is skipped.
void collectShown(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collectShown(child, name, out);
}

// The shown items of that name in the window (popups included).
QList<QQuickItem *> shownItems(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    collectShown(root, name, found);
    return found;
}

QQuickItem *shownItem(QQuickWindow *window, const QString &name)
{
    // value(0) gives null when nothing matched.
    return shownItems(window, name).value(0);
}

} // namespace

bool shootTracerScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                        const std::function<bool(const QString &)> &save,
                        const std::function<bool(const std::function<bool()> &)> &wait)
{
    bool ok = connectAndWait(state, QStringLiteral("Vantor Connect"), wait);
    // Each screen is pushed over a fresh home, so only one tracer screen is stacked at a time.
    const auto open = [&](const QString &location, const QString &screenName) {
        router.go(QStringLiteral("/vconnect/home"));
        router.push(location);
        return wait([&] { return shownItem(window, screenName) != nullptr; });
    };

    // Tracer B with proportional control turned on as well: Multi-Switch only, unsaved.
    ok &= open(QStringLiteral("/vconnect/tracer-detail/Tracer B"), QStringLiteral("vConnectTracerDetailScreen"));
    QQuickItem *screen = shownItem(window, QStringLiteral("vConnectTracerDetailScreen"));
    // Without the form the edit, the menu shot and the reload are all skipped.
    if (auto *form = screen ? screen->property("form").value<vantor::ConnectTracerDetailForm *>() : nullptr) {
        form->setProportionalEnabled(true);
        ok &= save(QStringLiteral("vconnect-tracer-detail-both"));
        if (QQuickItem *row = shownItem(window, QStringLiteral("locationRow"))) {
            QMetaObject::invokeMethod(row, "_showMenu");
            // The menu is looked up as a child of the row and counts as ready once its opened
            // property is true.
            ok &= wait([&] {
                const QObject *menu = row->findChild<QObject *>(QStringLiteral("locationMenu"));
                return menu && menu->property("opened").toBool();
            });
            ok &= save(QStringLiteral("vconnect-tracer-location-menu"));
            if (auto *menu = row->findChild<QObject *>(QStringLiteral("locationMenu")))
                QMetaObject::invokeMethod(menu, "close");
        }
        // The reload comes after both shots, so both show the unsaved proportional setting.
        form->reload();
    }

    // A gesture tracer's advanced settings and the reset's confirmation.
    ok &= open(QStringLiteral("/vconnect/tracer-advanced/Tracer B"), QStringLiteral("vConnectTracerAdvancedScreen"));
    ok &= save(QStringLiteral("vconnect-tracer-advanced-gesture"));
    QMetaObject::invokeMethod(shownItem(window, QStringLiteral("vConnectTracerAdvancedScreen")), "_confirmReset");
    ok &= wait([&] { return openDialog(window) != nullptr; });
    ok &= save(QStringLiteral("vconnect-tracer-confirm-reset"));
    ok &= answerWayOut(window);
    ok &= wait([&] { return openDialog(window) == nullptr; });

    // Tracer Z is expected to match no tracer, so the wait is for the not-found item rather than
    // the detail screen.
    ok &= open(QStringLiteral("/vconnect/tracer-detail/Tracer Z"), QStringLiteral("tracerNotFound"));
    ok &= save(QStringLiteral("vconnect-tracer-not-found"));
    router.go(QStringLiteral("/vconnect/home"));
    if (!ok)
        qWarning("some tracer screens could not be shown");
    return ok;
}
