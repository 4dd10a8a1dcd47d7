/*
 * Edits one tracer's four tilt angles as draft fields bound through member pointers to its
 * RangeOfMotion. Each writer puts its working angle into the model's tracer, and the save then
 * sends the proportional group for the tracer's current index.
 */
#include "connect_tracer_rom_form.h"

#include <QCoreApplication>

#include <cmath>

#include "connect_tracer_values.h"

namespace vantor {

ConnectTracerRomForm::ConnectTracerRomForm(QObject *parent) : SettingsDraft(parent)
{
    _addAngle(tiltUpField, &RangeOfMotion::tiltUp);
    _addAngle(tiltDownField, &RangeOfMotion::tiltDown);
    _addAngle(tiltLeftField, &RangeOfMotion::tiltLeft);
    _addAngle(tiltRightField, &RangeOfMotion::tiltRight);
    setSaveOperation([this](AppState &state) { return _saveAngles(state, m_tracerName); });
    setTriedFirst(true, QStringLiteral("range of motion"));
}

void ConnectTracerRomForm::_addAngle(const QString &name, double RangeOfMotion::*angle)
{
    // Each field starts at missingTracerAngle, and its reader and writer look the tracer up by
    // name on every call.
    addField(
        name, missingTracerAngle,
        [this, angle](AppState &state) {
            const TracerConfig *tracer = state.connectModel()->getTracer(m_tracerName);
            return QVariant(tracer ? tracer->rangeOfMotion.*angle : missingTracerAngle);
        },
        [this, angle](AppState &state, const QVariant &value) {
            state.connectModel()->updateTracer(m_tracerName,
                                               [&](TracerConfig &tracer) { tracer.rangeOfMotion.*angle = value.toDouble(); });
        });
}

void ConnectTracerRomForm::setTracerName(const QString &name)
{
    m_tracerName = name;
    reload();
    Q_EMIT tracerChanged();
}

QVariantMap ConnectTracerRomForm::angleTexts() const
{
    QVariantMap texts;
    for (const QString &name : fieldNames())
        texts.insert(name, QCoreApplication::translate("TracerValues", "%1 degrees").arg(std::llround(value(name).toDouble())));
    return texts;
}

void ConnectTracerRomForm::step(const QString &field, int direction)
{
    if (!fieldNames().contains(field) || direction == 0)
        return;
    const double angle = value(field).toDouble();
    // A stored 95 stepped minus becomes 90; stepped plus it stays 95, so setValue is not called.
    const double stepped = connect_tracer::steppedValue(angle, direction > 0 ? angleStep : -angleStep, angleMinimum, angleMaximum);
    if (stepped != angle)
        setValue(field, stepped);
}

void ConnectTracerRomForm::setFromSlider(const QString &field, double angle)
{
    // The angle is taken as given, without clamping to 2 to 90.
    if (fieldNames().contains(field))
        setValue(field, angle);
}

QCoro::Task<bool> ConnectTracerRomForm::_saveAngles(AppState &state, QString name)
{
    // The index is found at save time, not kept; -1 ends the save false without a device call.
    const int index = connect_tracer::tracerIndex(*state.connectModel(), name);
    if (index < 0)
        co_return false;
    co_return co_await state.saveVantorConnectTracerProportional(index);
}

} // namespace vantor
