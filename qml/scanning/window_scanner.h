#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "scan_engine.h"

class QQuickItem;

namespace vantor::qml {

// Switch scanning over a window: builds the scan tree from the controls shown
// (the screen, or the dialog or menu open over it, which is then scanned
// alone), takes the switches (keys, or a click anywhere in the window) before
// the controls do, gives the keyboard focus to what is highlighted so
// assistive technology announces it, and activates a control as Space would.
// The rules are the ScanEngine's; the mode, timing and switches are the
// SwitchAccessSettings'.
class WindowScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool highlightVisible READ highlightVisible NOTIFY highlightChanged)
    Q_PROPERTY(QRectF highlightRect READ highlightRect NOTIFY highlightChanged)
    Q_PROPERTY(bool highlightIsGroup READ highlightIsGroup NOTIFY highlightChanged)
    Q_PROPERTY(bool highlightIsLeave READ highlightIsLeave NOTIFY highlightChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool adjusting READ adjusting NOTIFY highlightChanged)
    Q_PROPERTY(int adjustIndex READ adjustIndex NOTIFY highlightChanged)
    Q_PROPERTY(QRectF adjustRect READ adjustRect NOTIFY highlightChanged)
public:
    explicit WindowScanner(QObject *parent = nullptr);
    ~WindowScanner() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool active() const;
    bool highlightVisible() const { return !m_highlightRect.isEmpty() && !adjusting(); }
    QRectF highlightRect() const { return m_highlightRect; }
    bool highlightIsGroup() const;
    bool highlightIsLeave() const;
    bool paused() const { return m_engine->paused(); }
    bool adjusting() const { return m_engine->adjusting(); }
    int adjustIndex() const { return m_engine->adjustIndex(); }
    QRectF adjustRect() const { return m_adjustRect; }
    // The adjust buttons under a pointer: as a press on that item.
    Q_INVOKABLE void chooseAdjustItem(int index) { m_engine->chooseAdjustItem(index); }

    // Tests drive time themselves; the scanner does not own the clock.
    void useClock(ScanClock *clock);
    ScanEngine *engine() const { return m_engine.get(); }
    // Reads the window's controls again now.
    void refresh();

    // The scan tree of what the window shows; `scope` is the dialog or menu
    // scanned alone, or the window's root item; `pauses` whether automatic
    // scanning may pause over it.
    static ScanNode treeOf(QQuickWindow *window, QQuickItem **scope = nullptr, bool *pauses = nullptr);
    static QRectF sceneRect(const ScanNode &node);

Q_SIGNALS:
    void windowChanged();
    void activeChanged();
    void highlightChanged();
    void pausedChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeEngine(ScanClock *clock);
    void followSettings();
    void onHighlightChanged();
    void updateRects();
    void activate(QObject *target);
    void adjust(QObject *target, int direction);
    bool takeSwitch(int code, bool pressed);
    void checkShown();
    void followFocus();
    void giveFocusToHighlight();
    void scrollIntoView(const QRectF &sceneRect, QQuickItem *inside);

    QPointer<QQuickWindow> m_window;
    std::unique_ptr<ScanClock> m_ownClock;
    std::unique_ptr<ScanEngine> m_engine;
    QRectF m_highlightRect;
    QRectF m_adjustRect;
    // The release of a press that answered a capture is taken too.
    int m_swallowRelease = 0;
    bool m_forwarding = false;
    bool m_givingFocus = false;
    bool m_holdFocus = false;
    QString m_logged;
    QTimer *m_refreshSoon = nullptr;
    QTimer *m_focusSoon = nullptr;
};

} // namespace vantor::qml
