#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// Where the user guide is: the installed copy beside the program
// (PREFIX/share/vantor-setup/guide), else, in development, the copy the build
// made (with its pictures), else the one in the sources. Each holds one
// folder per language ("en", "de"); the first of the system's languages that
// has one is chosen, English otherwise.
class UserGuide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit UserGuide(QObject *parent = nullptr);

    // The guide's first page for this system, or an empty URL when no copy exists.
    Q_INVOKABLE QUrl location() const;

    // The folders looked in, best first.
    static QStringList searchRoots();
    // The first page of the first root holding the guide in one of the
    // languages ("de-DE", "de"...), else in English; empty when none does.
    static QString locate(const QStringList &roots, const QStringList &uiLanguages);
};

} // namespace vantor::qml
