#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantor {

// The keys a switch can send, in four sections ("Letters", "Numbers",
// "Special", "Function"); a section starts expanded exactly when it holds the
// current key. Opening or closing a section changes only `expanded`, so a
// screen keeps its sections and makes the rows of an open one alone.
class ConnectActionKeyboardPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentSelection READ currentSelection WRITE setCurrentSelection NOTIFY changed)
    // [{title, label, keys, expanded}]; a section opened or closed changes `expanded` only.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // Whether each section is open, by index.
    Q_PROPERTY(QList<bool> expanded READ expanded NOTIFY expandedChanged)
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
    QList<bool> expanded() const { return m_expanded; }
    Q_INVOKABLE void toggle(int section);

Q_SIGNALS:
    void changed();
    void expandedChanged();

private:
    QString m_current;
    QList<bool> m_expanded;
};

} // namespace vantor
