#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "vantor_one_model.h"

namespace vantor {

// One row of a Bluetooth output's action screen: a gesture, the action it
// fires and the selection screen that changes it.
struct BtGestureEntry {
    QString title; // "Double Gesture"
    QString action; // "Left Click"
    QString route; // "/vone/gesture-select/double?deviceIndex=1"
};

// The gesture types an output's screen lists: only "single" unless the
// behaviour is multi-switch.
QStringList btGestureTypes(const VantorOneModel &model);
// Rows for the output at deviceIndex; routes start with selectionRoute.
QList<BtGestureEntry> btGestureEntries(const VantorOneModel &model, int deviceIndex, const QString &selectionRoute);

// The rows of a Bluetooth output's action screen for QML, kept current with the model.
class OneBtActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::VantorOneModel *model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY changed)
    Q_PROPERTY(QString selectionRoute READ selectionRoute WRITE setSelectionRoute NOTIFY changed)
    // Maps {title, action, route}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit OneBtActions(QObject *parent = nullptr);

    VantorOneModel *model() const { return m_model; }
    void setModel(VantorOneModel *model);
    int deviceIndex() const { return m_deviceIndex; }
    void setDeviceIndex(int index);
    QString selectionRoute() const { return m_selectionRoute; }
    void setSelectionRoute(const QString &route);
    QVariantList rows() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorOneModel> m_model;
    QMetaObject::Connection m_connection;
    int m_deviceIndex = 0;
    QString m_selectionRoute = QStringLiteral("/vone/gesture-select");
};

} // namespace vantor
