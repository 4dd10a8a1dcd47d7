#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// Scan.group: true marks an item (a card, a section, the title bar) whose
// controls switch scanning takes as one group.
// Scan.stop: true marks an item that is no control as a place the highlight
// rests on; a press there acts on nothing (the test pad lists it).
// Scan.pauses: false on a screen keeps automatic scanning going while the
// screen is shown (one that ends by itself), so a press always acts.
class ScanAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool group READ group WRITE setGroup NOTIFY groupChanged)
    Q_PROPERTY(bool stop READ stop WRITE setStop NOTIFY stopChanged)
    Q_PROPERTY(bool pauses READ pauses WRITE setPauses NOTIFY pausesChanged)
public:
    using QObject::QObject;
    bool group() const { return m_group; }
    void setGroup(bool group)
    {
        if (group == m_group)
            return;
        m_group = group;
        Q_EMIT groupChanged();
    }
    bool stop() const { return m_stop; }
    void setStop(bool stop)
    {
        if (stop == m_stop)
            return;
        m_stop = stop;
        Q_EMIT stopChanged();
    }
    bool pauses() const { return m_pauses; }
    void setPauses(bool pauses)
    {
        if (pauses == m_pauses)
            return;
        m_pauses = pauses;
        Q_EMIT pausesChanged();
    }

Q_SIGNALS:
    void groupChanged();
    void stopChanged();
    void pausesChanged();

private:
    bool m_group = false;
    bool m_stop = false;
    bool m_pauses = true;
};

class Scan : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Scan is an attached property")
    QML_ATTACHED(vantor::qml::ScanAttached)
public:
    using QObject::QObject;
    static ScanAttached *qmlAttachedProperties(QObject *object) { return new ScanAttached(object); }
    // Whether the item is marked as a group.
    static bool isGroup(const QObject *item);
    // Whether the item is marked as a resting place of the highlight.
    static bool isStop(const QObject *item);
    // False when the item keeps automatic scanning from pausing.
    static bool pauses(const QObject *item);
};

} // namespace vantor::qml
