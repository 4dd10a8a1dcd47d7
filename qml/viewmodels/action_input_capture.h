#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include "action_test_pad.h"

namespace vantor::qml {

// While the test pad runs, the window's keys, clicks, wheel turns and pointer
// moves go to the pad and not to the app's controls, so a gesture cannot act
// on them. Passed on regardless: the switches of switch scanning (so it can
// reach "Stop Testing"), presses on `passThrough` (the stop button itself),
// Space to it while it holds the focus (how scanning activates it), and
// pointer moves (hover). Escape stays taken until it is let go, so a hold that
// stopped the pad does not go on to the screen below.
class ActionInputCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::qml::ActionTestPad *pad READ pad WRITE setPad NOTIFY padChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem *passThrough READ passThrough WRITE setPassThrough NOTIFY passThroughChanged)
public:
    explicit ActionInputCapture(QObject *parent = nullptr);
    ~ActionInputCapture() override;

    ActionTestPad *pad() const { return m_pad; }
    void setPad(ActionTestPad *pad);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQuickItem *passThrough() const { return m_passThrough; }
    void setPassThrough(QQuickItem *item);

Q_SIGNALS:
    void padChanged();
    void windowChanged();
    void passThroughChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool capturing() const;
    bool isScanSwitch(int code) const;
    ActionTestPad::SwitchRole switchRole(int code) const;
    bool overPassThrough(QPointF scenePosition) const;

    QPointer<ActionTestPad> m_pad;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_passThrough;
    // A press given to the stop button: its release goes there too, wherever it is.
    bool m_passedPress = false;
};

} // namespace vantor::qml
