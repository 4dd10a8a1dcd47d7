/*
 * Builds the table through which AppState runs its operations by name, each taking a list of
 * arguments. Every entry is adapted to one shape, a coroutine taking the AppState and a
 * QVariantList and yielding a QVariant. Connects and loads yield an empty QVariant, while saves
 * and resets yield their bool flag. Arguments are read by position with QVariantList::value, so
 * one that is missing becomes a default QVariant, which converts to 0 or to an empty string.
 */
#include "app_state.h"

namespace vantor {

namespace {

// Wraps an operation for the by-name table: void ones give no value, saves their flag.
template <typename F>
AppState::Operation voidOperation(F f)
{
    return [f](AppState *s, QVariantList a) -> QCoro::Task<QVariant> {
        // Whatever f yields is dropped; an exception from f is not caught here and reaches whoever
        // awaits the task.
        co_await f(s, a);
        co_return QVariant();
    };
}

// Unlike voidOperation, the awaited flag is passed on; a save that ends with false gives
// QVariant(false), not an empty QVariant.
template <typename F>
AppState::Operation boolOperation(F f)
{
    return [f](AppState *s, QVariantList a) -> QCoro::Task<QVariant> {
        const bool ok = co_await f(s, a);
        co_return QVariant(ok);
    };
}

} // namespace

// Fills m_operations, which maps each name to the AppState member it calls; the names match the
// members one for one.
void AppState::_registerOperations()
{
    // Captureless lambdas only: a coroutine must not refer to a closure that may move.
    using A = QVariantList;
    auto &ops = m_operations;
    // The device name is argument 0; a call with no arguments passes an empty string.
    ops.insert("connectToDevice", voidOperation([](AppState *s, A a) { return s->connectToDevice(a.value(0).toString()); }));
    ops.insert("refreshDevices", voidOperation([](AppState *s, A) { return s->refreshDevices(); }));
    ops.insert("loadVantorOneInfo", voidOperation([](AppState *s, A) { return s->loadVantorOneInfo(); }));
    ops.insert("loadVantorConnectInfo", voidOperation([](AppState *s, A) { return s->loadVantorConnectInfo(); }));
    ops.insert("refreshVantorOneDeviceInfo", voidOperation([](AppState *s, A) { return s->refreshVantorOneDeviceInfo(); }));
    ops.insert("loadVantorOneSettings", voidOperation([](AppState *s, A) { return s->loadVantorOneSettings(); }));
    ops.insert("loadVantorConnectSettings", voidOperation([](AppState *s, A) { return s->loadVantorConnectSettings(); }));

    ops.insert("saveVantorOneGesture", boolOperation([](AppState *s, A) { return s->saveVantorOneGesture(); }));
    ops.insert("saveVantorOneGestureAdvanced", boolOperation([](AppState *s, A) { return s->saveVantorOneGestureAdvanced(); }));
    // The output index is argument 0; when it is missing, toInt gives 0, so index 0 is saved.
    ops.insert("saveVantorOneBtActions", boolOperation([](AppState *s, A a) { return s->saveVantorOneBtActions(a.value(0).toInt()); }));
    ops.insert("saveVantorOneBtAdvanced", boolOperation([](AppState *s, A a) { return s->saveVantorOneBtAdvanced(a.value(0).toInt()); }));
    ops.insert("saveVantorOneJackActions", boolOperation([](AppState *s, A) { return s->saveVantorOneJackActions(); }));
    ops.insert("saveVantorOneJackDurations", boolOperation([](AppState *s, A) { return s->saveVantorOneJackDurations(); }));
    ops.insert("resetVantorOneDeviceSettings", boolOperation([](AppState *s, A) { return s->resetVantorOneDeviceSettings(); }));

    ops.insert("saveVantorConnectHubSettings", boolOperation([](AppState *s, A) { return s->saveVantorConnectHubSettings(); }));
    // Tracers are chosen by an int index and output devices by a string, each read from argument
    // 0.
    ops.insert("saveVantorConnectTracerMetadata",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectTracerMetadata(a.value(0).toInt()); }));
    ops.insert("saveVantorConnectTracerGesture",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectTracerGesture(a.value(0).toInt()); }));
    ops.insert("saveVantorConnectTracerProportional",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectTracerProportional(a.value(0).toInt()); }));
    ops.insert("saveVantorConnectOutputDevice",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectOutputDevice(a.value(0).toString()); }));
    ops.insert("saveVantorConnectOutputAdvanced",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectOutputAdvanced(a.value(0).toString()); }));
    ops.insert("saveVantorConnectOutputMappings",
               boolOperation([](AppState *s, A a) { return s->saveVantorConnectOutputMappings(a.value(0).toString()); }));
    ops.insert("saveVantorConnectDeadzones", boolOperation([](AppState *s, A) { return s->saveVantorConnectDeadzones(); }));
    ops.insert("resetVantorConnectActions",
               boolOperation([](AppState *s, A a) { return s->resetVantorConnectActions(a.value(0).toString()); }));
    ops.insert("resetVantorConnectTracer",
               boolOperation([](AppState *s, A a) { return s->resetVantorConnectTracer(a.value(0).toInt()); }));
    ops.insert("resetVantorConnectDeviceSettings",
               boolOperation([](AppState *s, A) { return s->resetVantorConnectDeviceSettings(); }));
}

} // namespace vantor
