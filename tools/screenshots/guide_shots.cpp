/*
 * Prepares state for the guide's screenshots: it seeds the connected device's backup list with
 * entries stamped at fixed times, and it captures the support report preview from the device
 * information screen.
 */
#include "guide_shots.h"

#include <memory>

#include <QQuickItem>
#include <QQuickWindow>

#include "app_state.h"
#include "backup_store.h"
#include "device_info_shots.h"
#include "router.h"
#include "settings_profile.h"
#include "vantor_one_model.h"

// False without a loaded device model. The store's clock returns whatever *time holds, so setting
// it before each save stamps that backup with a fixed instant.
bool saveGuideBackups(vantor::AppState &state, const QString &folder)
{
    if (!state.oneModel())
        return false;
    auto time = std::make_shared<QDateTime>();
    vantor::BackupStore store(folder, vantor::BackupStore::defaultKeepPerDevice, [time] { return *time; });
    const vantor::Json profile = vantor::settingsProfile(*state.oneModel());
    struct Taken {
        QDateTime at;
        const char *reason;
    };
    // The app's own reasons, oldest first.
    const Taken taken[] = {
            {QDateTime(QDate(2026, 11, 3), QTime(9, 12, 40), Qt::UTC), "before a firmware update"},
            {QDateTime(QDate(2026, 11, 20), QTime(14, 5, 11), Qt::UTC), "before resetting the gesture settings"},
            {QDateTime(QDate(2026, 12, 14), QTime(16, 48, 2), Qt::UTC), "before a device reset"}};
    // A BackupError from any save skips the rest and reports false.
    try {
        for (const Taken &backup : taken) {
            *time = backup.at;
            store.save(profile, QString::fromLatin1(backup.reason));
        }
    } catch (const vantor::BackupError &) {
        return false;
    }
    // The list the Backups screen shows.
    const qint64 serial = profile["device"]["serialNumber"].get<qint64>();
    // Asks the app's own store, under "One" and the profile's serial, for the list the Backups
    // screen shows; true only when its size equals the three entries saved here.
    return state.backupStore().list(QStringLiteral("One"), serial).size() == std::ssize(taken);
}

bool shootSupportReport(QQuickWindow *window, vantor::Router &router, const std::function<bool(const QString &)> &save,
                        const std::function<bool(const std::function<bool()> &)> &wait, const QString &name)
{
    router.go(QStringLiteral("/vone/home"));
    router.push(QStringLiteral("/vone/device-info"));
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem *actions = nullptr;
    // The predicate assigns actions while polling, so the found item is kept once the wait
    // succeeds; if it never appears, nothing is saved.
    if (!wait([&] { return (actions = findShown(root, QStringLiteral("deviceSharingActions"))) != nullptr; }))
        return false;
    // Read anew at each call: the property is null until showReport opens the preview, and the
    // final wait expects it to be null again after answerEscape.
    const auto preview = [actions] { return actions->property("previewDialog").value<QObject *>(); };
    QMetaObject::invokeMethod(actions, "showReport", Q_ARG(QVariant, false));
    bool ok = wait([&] { return preview() != nullptr; });
    ok &= save(name);
    if (QObject *dialog = preview())
        QMetaObject::invokeMethod(dialog, "answerEscape");
    ok &= wait([&] { return preview() == nullptr; });
    return ok;
}
