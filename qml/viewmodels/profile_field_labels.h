#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantor {

// Profile fields ("gesture.gestureSpeed") as the screens name them
// ("Duration Between Gestures"), for messages that list fields, such as what
// a revert put back. A label shared by several fields is listed once.
QStringList profileFieldLabels(const QStringList &paths);

class ProfileFieldLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QStringList labels(const QStringList &paths) const { return profileFieldLabels(paths); }
};

} // namespace vantor
