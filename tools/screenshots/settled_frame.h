#pragma once

class QImage;
class QQuickWindow;

// Animations in the screenshot tool run fast (a fade of 150 ms takes a few
// milliseconds of real time), and a picture is taken only once none is
// running: a dialog or a link caught mid-fade shows colours the app never
// rests on. Install once, before the first window.
void installFastAnimations();

// Waits until no animation runs (at most a few seconds: a spinner never
// stops), then renders the window.
QImage settledFrame(QQuickWindow *window);
