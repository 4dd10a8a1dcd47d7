/*
 * Saves the first page of each demo device's setup sheet rendered straight to an image, then opens
 * the One's Device screen and shoots the support report dialog and the setup sheet dialog that its
 * sharing actions open. A dialog counts as open while the actions item's previewDialog property
 * holds an object, and is closed by calling its answerEscape.
 */
#include "sharing_shots.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "app_state.h"
#include "device_info_shots.h"
#include "device_sharing.h"
#include "router.h"
#include "setup_sheet_document.h"

bool shootSharing(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                  const std::function<bool(const QString &)> &save,
                  const std::function<bool(const QString &, const QImage &)> &saveImage,
                  const std::function<bool(const std::function<bool()> &)> &wait)
{
    bool ok = true;
    // Printed at 96 dpi on the page size of the system's locale.
    const auto page = [&](const QString &deviceName, bool connect, const QString &name) {
        // A failed connection clears the result, but the page is still rendered.
        ok &= connectAndWait(state, deviceName, wait);
        ok &= saveImage(name, vantor::setupSheetPageImage(vantor::deviceSetupSheet(state, connect),
                                                          vantor::setupSheetPageSize(), 0, 96));
    };
    page(QStringLiteral("Vantor Connect"), true, QStringLiteral("vconnect-setup-sheet"));
    page(QStringLiteral("Vantor One"), false, QStringLiteral("vone-setup-sheet"));

    // The report as the user sees it before saving.
    router.go(QStringLiteral("/vone/home"));
    router.push(QStringLiteral("/vone/device-info"));
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem *actions = nullptr;
    // The wait's condition also stores the item it finds, so actions is set once the wait
    // succeeds.
    ok &= wait([&] { return (actions = findShown(root, QStringLiteral("deviceSharingActions"))) != nullptr; });
    // Without the actions item no dialog can be opened, and the shots already taken are reported
    // as failed too.
    if (!actions)
        return false;
    QMetaObject::invokeMethod(actions, "showReport", Q_ARG(QVariant, false));
    ok &= wait([&] { return actions->property("previewDialog").value<QObject *>() != nullptr; });
    ok &= save(QStringLiteral("vone-support-report"));
    if (QObject *dialog = actions->property("previewDialog").value<QObject *>())
        QMetaObject::invokeMethod(dialog, "answerEscape");
    QMetaObject::invokeMethod(actions, "showSheet");
    ok &= wait([&] { return actions->property("previewDialog").value<QObject *>() != nullptr; });
    ok &= save(QStringLiteral("vone-setup-sheet-dialog"));
    if (QObject *dialog = actions->property("previewDialog").value<QObject *>())
        QMetaObject::invokeMethod(dialog, "answerEscape");
    // The last wait leaves no dialog over the screen for later shots.
    ok &= wait([&] { return actions->property("previewDialog").value<QObject *>() == nullptr; });
    return ok;
}
