#pragma once

#include <QVariantList>
#include <QVariantMap>

#include "one_gesture_action_draft.h"

namespace vantor {

// The All Actions screen of a gesture: every action the One offers in five
// collapsible sections. The saved action is the model's; the selection starts
// as the action the opening screen had chosen (`currentAction`, possibly not
// saved yet, possibly none). Only the section holding that action starts
// expanded. Without a selection the save is refused. Every row chooses by
// the action's name ("None" included), never by the text it shows.
class OneAllActionsForm : public vantor::OneGestureActionDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentAction READ currentAction WRITE setCurrentAction NOTIFY currentActionChanged)
    // Maps {key, title, actions}, in the screen's order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // Section key -> expanded.
    Q_PROPERTY(QVariantMap expanded READ expanded NOTIFY expandedChanged)
    // The "No Action" row's value.
    Q_PROPERTY(QString noneAction READ noneAction CONSTANT)
public:
    explicit OneAllActionsForm(QObject *parent = nullptr);

    QString currentAction() const { return m_currentAction; }
    void setCurrentAction(const QString &action);
    static QVariantList sections();
    // The key of the section listing the action; empty for "None" and unknown names.
    static QString sectionOf(const QString &action);
    QVariantMap expanded() const { return m_expanded; }
    static QString noneAction() { return QStringLiteral("None"); }

    Q_INVOKABLE void toggleSection(const QString &key);
    // A name this screen offers; any other text (a label, say) is ignored.
    Q_INVOKABLE void selectAction(const QString &action);

Q_SIGNALS:
    void currentActionChanged();
    void expandedChanged();

protected:
    bool canSave() const override;

private:
    void _start();

    QString m_currentAction;
    QVariantMap m_expanded;
};

} // namespace vantor
