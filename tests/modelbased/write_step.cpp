/*
 * Turns a seed into a reproducible list of WriteStep operations and prints each step as one
 * readable line. generateSteps keeps three std::mt19937_64 engines seeded from the same seed. The
 * main engine draws each step's operation, index, value and first fault, a second draws the extra
 * faults, and a third draws the trial steps. Since the second and third engines never feed the
 * main one, switching trials on leaves a seed's main draws unchanged.
 */
#include "write_step.h"

namespace vantor::test {

namespace {

// Spells an Op by its enumerator name for text(); the fallback after the switch is reached only
// for a value that matches no enumerator.
const char *opName(WriteStep::Op op)
{
    using Op = WriteStep::Op;
    switch (op) {
    case Op::oneGesture: return "oneGesture";
    case Op::oneGestureAdvanced: return "oneGestureAdvanced";
    case Op::oneOutputDurations: return "oneOutputDurations";
    case Op::oneJack: return "oneJack";
    case Op::oneResetDevice: return "oneResetDevice";
    case Op::hub: return "hub";
    case Op::tracerMode: return "tracerMode";
    case Op::tracerGesture: return "tracerGesture";
    case Op::tracerRange: return "tracerRange";
    case Op::outputAdvanced: return "outputAdvanced";
    case Op::deadzones: return "deadzones";
    case Op::invertScroll: return "invertScroll";
    case Op::tracerDetail: return "tracerDetail";
    case Op::copyActions: return "copyActions";
    case Op::deleteAction: return "deleteAction";
    case Op::resetTracer: return "resetTracer";
    case Op::resetActions: return "resetActions";
    case Op::resetDevice: return "resetDevice";
    case Op::applyProfile: return "applyProfile";
    case Op::restoreBackup: return "restoreBackup";
    case Op::trialSave: return "trialSave";
    case Op::trialKeep: return "trialKeep";
    case Op::trialRevertNow: return "trialRevertNow";
    case Op::trialTimeOut: return "trialTimeOut";
    case Op::appRestart: return "appRestart";
    }
    return "?";
}

// Same for Fault; "?" marks a value outside the enum.
const char *faultName(WriteStep::Fault fault)
{
    using Fault = WriteStep::Fault;
    switch (fault) {
    case Fault::none: return "none";
    case Fault::refused: return "refused";
    case Fault::timedOut: return "timedOut";
    case Fault::replyLostOnce: return "replyLostOnce";
    case Fault::replyLost: return "replyLost";
    case Fault::linkLost: return "linkLost";
    case Fault::nonJsonReply: return "nonJsonReply";
    case Fault::nonUtf8Reply: return "nonUtf8Reply";
    case Fault::noisyLink: return "noisyLink";
    case Fault::lateReplies: return "lateReplies";
    case Fault::foreignReplies: return "foreignReplies";
    }
    return "?";
}

} // namespace

// Builds the step's description: op tracerMode, index 3, value 1, no fault gives "tracerMode(index
// 3, value 1) on the Connect".
QString WriteStep::text() const
{
    // The device comes from isConnect(): ops before hub are the One and hub through resetDevice
    // the Connect, while applyProfile, restoreBackup and the trial ops are the Connect only for an
    // odd index.
    QString line = QStringLiteral("%1(index %2, value %3) on the %4").arg(QLatin1String(opName(op))).arg(index).arg(value)
                           .arg(isConnect() ? QStringLiteral("Connect") : QStringLiteral("One"));
    if (fault != Fault::none)
        line += QStringLiteral(", fault %1 after %2 requests").arg(QLatin1String(faultName(fault))).arg(faultAt);
    return line;
}

QList<WriteStep> generateSteps(quint64 seed, int count, bool withTrials)
{
    std::mt19937_64 random(seed);
    std::mt19937_64 moreFaults(seed ^ 0x5eed5eed5eedULL);
    std::mt19937_64 trials(seed ^ 0x7e1a17e1a1ULL);
    // Each lambda draws uniformly from 0 to n - 1 from its own engine; n must be at least 1.
    const auto pickTrial = [&trials](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(trials)); };
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const auto pickMore = [&moreFaults](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(moreFaults)); };
    QList<WriteStep::Op> ops;
    // Regular steps come from the 20 ops oneGesture through restoreBackup, which relies on the
    // enum's order; trial ops are drawn only in the trial branch below.
    for (int op = int(WriteStep::Op::oneGesture); op <= int(WriteStep::Op::restoreBackup); ++op)
        ops << WriteStep::Op(op);
    QList<WriteStep> steps;
    for (int i = 0; i < count; ++i) {
        WriteStep step;
        step.op = ops[pick(int(ops.size()))];
        step.index = pick(6);
        step.value = pick(4);
        // Half the steps meet a fault.
        if (pick(2) == 1) {
            // Fault(1 + pick(5)) yields refused through linkLost only. In the faultAt draw below,
            // a tracerDetail step gets 0 or 1, and any other op gets 0 three times in four and
            // otherwise 0 to 5.
            step.fault = WriteStep::Fault(1 + pick(5));
            // Most operations send one request: most faults strike the first.
            // The tracer screen's two saves: often the second.
            step.faultAt = step.op == WriteStep::Op::tracerDetail ? pick(2) : pick(4) == 0 ? pick(6) : 0;
        } else if (pickMore(2) == 1) {
            // Not the noisy link: under load its replies come after the
            // response timeout, and a failed read again leaves the model
            // at the last confirmed values (an open fault).
            const WriteStep::Fault more[] = {WriteStep::Fault::nonJsonReply, WriteStep::Fault::nonUtf8Reply,
                                             WriteStep::Fault::lateReplies, WriteStep::Fault::foreignReplies};
            // Reached for about a quarter of all steps; faultAt stays 0.
            step.fault = more[pickMore(4)];
        }
        steps << step;
        // With trials, about one step in four is followed by a trial step; without them pickTrial
        // is never called.
        if (withTrials && pickTrial(4) == 0) {
            // A tried save, then mostly one of its ends; each may meet a fault.
            const WriteStep::Op trialOps[] = {WriteStep::Op::trialSave, WriteStep::Op::trialKeep, WriteStep::Op::trialRevertNow,
                                              WriteStep::Op::trialTimeOut, WriteStep::Op::trialSave, WriteStep::Op::appRestart};
            WriteStep trial;
            // trialSave fills two of the six slots, so it is drawn twice as often as each other
            // trial op.
            trial.op = trialOps[pickTrial(6)];
            trial.index = pickTrial(6);
            trial.value = pickTrial(4);
            if (pickTrial(2) == 1) {
                // Trial faults are again the first five kinds, and they always strike the first
                // request.
                trial.fault = WriteStep::Fault(1 + pickTrial(5));
                trial.faultAt = 0;
            }
            steps << trial;
        }
    }
    return steps;
}

} // namespace vantor::test
