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
        oneJack, // edit the jack durations, save
        oneResetDevice,
        // The Connect
        hub, // edit the volume, save
        tracerMode, // edit a tracer's mode, save its metadata
        tracerGesture, // edit a tracer's gesture speed, save
        tracerRange, // edit a tracer's range of motion, save
        outputAdvanced, // edit an output's durations (and the mouse speed), save
        deadzones, // edit the dead zones of "bt1", save them to all outputs
        invertScroll, // flip an output's scrolling, save
        tracerDetail, // edit a tracer's mode and gesture speed, save the metadata, then the gesture group
        copyActions, // copy one host's actions and output settings to another, save
        deleteAction, // delete one of an output's actions
        resetTracer,
        resetActions,
        resetDevice,
        // Both
        applyProfile, // import a profile with a few changes, apply
        restoreBackup, // restore one of the device's backups
        // Trials (drawn from a stream of their own)
        trialSave, // save the One's gesture speed or the hub's volume as a tried change
        trialKeep, // keep the tried change
        trialRevertNow, // revert it at once
        trialTimeOut, // let its countdown run out
        appRestart, // close the app and start it again (a trial not kept is reverted at the next link)
    };
    enum class Fault {
        none,
        refused, // one write is refused
        timedOut, // one request is neither carried out nor answered, re-sends too
        replyLostOnce, // one reply is lost; the re-send is answered
        replyLost, // one write is carried out, its replies (re-sends too) lost
        linkLost, // the link drops while a write is sent
        // Drawn from a stream of their own, so that the steps of a seed are
        // the ones the faults above gave it.
        nonJsonReply, // the next reply is text that is not JSON
        nonUtf8Reply, // the next reply is bytes that are not UTF-8
        noisyLink, // log lines and device messages before each reply, replies in small parts
        lateReplies, // every settings reply comes once more, before the next reply
        foreignReplies, // another client's settings replies arrive before each reply
    };

    Op op = Op::oneGesture;
    int index = 0; // an output, tracer or backup, as the operation needs
    int value = 0; // which of the operation's values
    Fault fault = Fault::none;
    int faultAt = 0; // requests answered before the fault

    bool isConnect() const
    {
        if (op < Op::hub)
            return false;
        if (op >= Op::trialSave)
            return index % 2 == 1;
        return op <= Op::resetDevice || index % 2 == 1;
    }
    QString text() const;
};

// Seeded steps; with trials, tried saves and their ends go between them
// (the other steps stay those of the seed without trials).
QList<WriteStep> generateSteps(quint64 seed, int count, bool withTrials = false);

} // namespace vantor::test
