#pragma once

#include <QStringList>

class QQuickWindow;

// Rules any shown screen or dialog keeps, read from the item tree (no
// reference picture needed). Returns one line per fault, empty when none:
// - a dialog's content lies inside its card, and the card inside the window;
// - no control lies outside the window unless a view scrolls it in;
// - no text is cut off, runs out of its box or is broken inside a word;
// - no two texts overlap;
// - the "Simulated devices" badge covers no control and no text;
// - the focus ring lies inside the window.
// Only what is in front counts: with a dialog open, the screen behind it is skipped.
QStringList layoutFaults(QQuickWindow *window);
