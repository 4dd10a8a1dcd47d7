#pragma once

#include <random>

#include <QList>
#include <QString>

namespace vantor::test {

// One operation of a generated run: what the user does, on which device,
// with which choice, and the fault the device meets while it runs.
struct WriteStep {
    enum class Op {
        // The One
        oneGesture, // edit the gesture speed, save the gesture group
        oneGestureAdvanced, // edit the sensitivity, save
        oneOutputDurations, // edit an output's durations, save
        oneJackForm, // the jack durations form: edit, save
        oneResetOutput, // the output form's reset
        oneResetGesture, // the gesture form's reset
        oneResetJack, // the jack form's reset
        oneResetDevice,
        // The Connect
        hubForm, // the hub form: edit the volume, save
        tracerMode, // edit a tracer's mode, save its metadata
        tracerGesture, // edit a tracer's gesture speed, save
        tracerRange, // edit a tracer's range of motion, save
        outputAdvanced, // edit an output's durations and the mouse speed, save
        deadzones, // edit the dead zones of "bt1", save them to all outputs
        invertScroll, // flip an output's scrolling, save
        resetTracer, // the tracer form's reset
        resetActions, // the output form's reset
        resetHub, // the hub form's device reset
        copyActions, // the action list's copy from another output
        deleteAction, // the inactive-action screen's delete
        // Both
        applyProfile, // import a profile with a few changes, apply
        restoreBackup, // restore one of the device's backups
    };
    enum class Fault {
        none,
        refused, // one write is refused
        timedOut, // one request is neither carried out nor answered, re-sends too
        replyLostOnce, // one reply is lost; the re-send is answered
        replyLost, // one write is carried out, its replies (re-sends too) lost
        linkLost, // the link drops while a write is sent
    };

    Op op = Op::oneGesture;
    int index = 0; // an output, tracer or backup, as the operation needs
    int value = 0; // which of the operation's values
    Fault fault = Fault::none;
    int faultAt = 0; // requests answered before the fault

    bool isConnect() const
    {
        if (op < Op::hubForm)
            return false;
        return op <= Op::deleteAction || index % 2 == 1;
    }
    QString text() const;
};

// Seeded steps; copy and delete only when asked for.
QList<WriteStep> generateSteps(quint64 seed, int count, bool copyAndDelete);

} // namespace vantor::test
