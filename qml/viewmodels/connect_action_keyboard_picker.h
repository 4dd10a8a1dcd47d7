#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantor {

// The keys a switch can send, in four sections ("Letters", "Numbers",
// "Special", "Function"); a section starts expanded exactly when it holds the
// current key.
class ConnectActionKeyboardPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentSelection READ currentSelection WRITE setCurrentSelection NOTIFY changed)
    // [{title, keys, expanded}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    struct Section {
        QString title;
        QStringList keys;
    };
    static const QList<Section> &keySections();

    explicit ConnectActionKeyboardPicker(QObject *parent = nullptr);

    QString currentSelection() const { return m_current; }
    void setCurrentSelection(const QString &key);
    QVariantList sections() const;
    Q_INVOKABLE void toggle(int section);

Q_SIGNALS:
    void changed();

private:
    QString m_current;
    QList<bool> m_expanded;
};

} // namespace vantor
