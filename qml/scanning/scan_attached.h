#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// Scan.group: true marks an item (a card, a section, the title bar) whose
// controls switch scanning takes as one group.
class ScanAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool group READ group WRITE setGroup NOTIFY groupChanged)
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

Q_SIGNALS:
    void groupChanged();

private:
    bool m_group = false;
};

class Scan : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Scan is an attached property")
    QML_ATTACHED(ScanAttached)
public:
    using QObject::QObject;
    static ScanAttached *qmlAttachedProperties(QObject *object) { return new ScanAttached(object); }
    // Whether the item is marked as a group.
    static bool isGroup(const QObject *item);
};

} // namespace vantor::qml
