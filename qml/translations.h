#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace vantor::qml {

// Installs the app's catalogue for the first of the locale's UI languages
// that ships one (and Qt's own, where the system has it); English, the
// language of the source texts, needs none. A second call replaces what the
// first installed. Returns the language loaded ("de"), empty for English.
//
// Numbers, dates and times follow the language shown: with a catalogue the
// default locale becomes `locale` ("1.000 ms", "17.12.26"), without one
// English as in the United States ("1,000 ms").
QString installTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

// Whether installTranslations() has chosen the default locale.
bool localeChosen();

} // namespace vantor::qml
