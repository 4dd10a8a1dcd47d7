#pragma once

class QQuickWindow;

// Gives the open action test pad what a few movements send: keys with
// modifiers, clicks, a double click, a wheel turn and a pointer sweep over
// its pointer area, so a picture shows it at work. False when no pad is open.
bool playTestPadInput(QQuickWindow *window);
