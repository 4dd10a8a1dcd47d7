#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace vantor::qml {

// Installs the app's catalogue for the first of the locale's UI languages
// that ships one (and Qt's own, where the system has it); English, the
// language of the source texts, needs none. A second call replaces what the
// first installed. Returns the language loaded ("de"), empty for English.
QString installTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

} // namespace vantor::qml
