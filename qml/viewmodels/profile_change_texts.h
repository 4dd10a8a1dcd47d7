#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "profile_apply.h"

namespace vantor {

class VantorConnectModel;

// One screen's part of a profile's changes, in the words the app shows:
// the screen's title and a line per changed field ("Single Gesture: Enter → Space").
struct ProfileChangeSection {
    QString title;
    QStringList lines;
};

// The title of the screen that shows a settings group of a write plan
// ("Bluetooth Device 1", "Tracer A Range of Motion", "Device 2 Actions");
// tracer names come from the Connect's model when given.
QString profileGroupTitle(const QString &group, const VantorConnectModel *connect = nullptr);

// "Single Gesture: Enter → Space" for one field change of a group; its
// parts: the field's label ("Single Gesture") and its values ("Enter → Space").
QString profileChangeLine(const ProfileFieldChange &change);
QString profileChangeLabel(const ProfileFieldChange &change);
QString profileChangeValues(const ProfileFieldChange &change);
// One value of a field as the screens show it ("250 ms", "On", "None").
QString profileFieldValueText(const Json &value, const QString &path);

// The plan's changes by screen, in writing order; groups shown on the same
// screen share one section.
QList<ProfileChangeSection> profileChangeSections(const ProfileWritePlan &plan, const VantorConnectModel *connect = nullptr);

} // namespace vantor
