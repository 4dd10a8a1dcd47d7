#pragma once

#include <QStringList>

#include "settings_draft.h"

namespace vantor {

// The switch activation of one gesture of the jack (field "activation", the
// JackActivation index). The gesture is given by gestureIndex (0 single,
// 1 double, 2 triple); setting it reads the model again. The save writes the
// jack group.
class OneJackSelectionForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int gestureIndex READ gestureIndex WRITE setGestureIndex NOTIFY gestureIndexChanged)
    Q_PROPERTY(QString title READ title NOTIFY gestureIndexChanged)
    Q_PROPERTY(QStringList activationNames READ activationNames CONSTANT)
public:
    static inline const QString activationField = QStringLiteral("activation");

    explicit OneJackSelectionForm(QObject *parent = nullptr);

    int gestureIndex() const { return m_gestureIndex; }
    void setGestureIndex(int index);
    // "Single Gesture", "Double Gesture" or "Triple Gesture".
    QString title() const;
    // "None", "Short Press", "Long Press", by JackActivation index.
    static QStringList activationNames();

    // The model's activation for a gesture index (1 double, 2 triple, any other single).
    static JackActivation currentActivation(const VantorOneModel &model, int gestureIndex);
    // Sets the model's activation for gesture index 0, 1 or 2; other indices change nothing.
    static void setActivation(VantorOneModel &model, int gestureIndex, JackActivation activation);

Q_SIGNALS:
    void gestureIndexChanged();

private:
    int m_gestureIndex = 0;
};

} // namespace vantor
