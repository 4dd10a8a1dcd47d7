#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantor {

// The devices, the models and the profile files name actions, keys, inputs and
// setting choices in English ("Left Click", "Head", "Right Tilt Hold"); those
// names stay the values everywhere. This turns a name into the text the user
// reads, in the language of the installed catalogue. A numbered name without
// an entry of its own ("Switch 4") is translated by its pattern ("Switch %1").
QString vocabularyText(const QString &name);
QStringList vocabularyTexts(const QStringList &names);

// The same for QML: Vocabulary.text(modelData), Vocabulary.texts(form.names).
class Vocabulary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString text(const QString &name) const { return vocabularyText(name); }
    Q_INVOKABLE QStringList texts(const QStringList &names) const { return vocabularyTexts(names); }
};

} // namespace vantor
