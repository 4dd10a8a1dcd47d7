#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "json.h"
#include "request_sender.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"
#include "vantor_settings_writer.h"

namespace vantor {

// One profile field that a write changes, as the profile shows it.
struct ProfileFieldChange {
    QString path;
    Json before;
    Json after;
};

// What writing a profile to a device sends: the settings groups whose write
// differs between the device's current model and the model with the profile
// applied, in the order of the app's reset chains. A group is compared by the
// very requests its writer would send, so a value that differs only below the
// device's resolution (250.4 ms against 250 ms) changes nothing and nothing
// is sent for a profile equal to the device.
class ProfileWritePlan {
public:
    struct Group {
        QString name;
        QList<ProfileFieldChange> fields;
        std::function<QCoro::Task<bool>(VantorSettingsWriter *)> write;
    };

    struct Result {
        QStringList written;
        QStringList notWritten; // the failed group first
        QString failure; // why the first of notWritten failed; empty when all were written
        bool ok() const { return notWritten.isEmpty(); }
    };

    // The target models must outlive the plan. Throws a ProfileError for a
    // change the device's writers cannot make.
    static ProfileWritePlan forOne(VantorOneModel &current, VantorOneModel &target);
    static ProfileWritePlan forConnect(VantorConnectModel &current, VantorConnectModel &target);

    const std::vector<Group> &groups() const { return m_groups; }
    bool isEmpty() const { return m_groups.empty(); }

    // Writes the groups in order; the first refused or failed write ends it.
    // onWritten is called after each group the device took.
    QCoro::Task<Result> write(BleRequestSender *sender, std::function<void(const QString &group)> onWritten = {}) const;

private:
    std::vector<Group> m_groups;
};

// The profile's fields that differ between two profiles, in profile order;
// derived display values (hold time names, "active") left out.
QList<ProfileFieldChange> profileFieldChanges(const Json &before, const Json &after);

} // namespace vantor
