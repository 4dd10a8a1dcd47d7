#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "vantor_one_model.h"

namespace vantor {

// One row of the jack screen: a gesture and the switch activation it fires.
struct JackGestureEntry {
    QString title; // "Single Gesture"
    QString activation; // "Short Press"
    QString route; // "/vone/jack-action-select/0"
};

// "Single Gesture", "Double Gesture", "Triple Gesture" for gesture index 0, 1,
// 2; any other index is the single gesture.
QString jackGestureTitle(int gestureIndex);
// The jack's gesture rows: only the single gesture unless the behaviour is
// multi-switch.
QList<JackGestureEntry> jackGestureEntries(const VantorOneModel &model);

// The jack screen's rows for QML, kept current with the model.
class OneJackActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::VantorOneModel *model READ model WRITE setModel NOTIFY changed)
    // Maps {title, activation, route}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit OneJackActions(QObject *parent = nullptr);

    VantorOneModel *model() const { return m_model; }
    void setModel(VantorOneModel *model);
    QVariantList rows() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<VantorOneModel> m_model;
    QMetaObject::Connection m_connection;
};

} // namespace vantor
