#pragma once

class QQmlEngine;

namespace vantor::qml {

// The Controls style and locale every window of the app uses; call before the
// first QML engine is made (the app and the tests do the same).
void prepareQuickUi();

// Lets an engine find the "Vantor" module, which lives in the resources.
void prepareEngine(QQmlEngine &engine);

} // namespace vantor::qml
