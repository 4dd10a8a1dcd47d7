/*
 * Loads a One's settings by sending queries through BleRequestSender and handing each reply to the
 * static apply functions. readAll runs the groups strictly one after another, awaiting each before
 * the next. Queries are {group: "?"}, or {"OD": {item: "?"}} for an output item. After each await
 * a QPointer guard checks that the model still exists, and a reply arriving after it was destroyed
 * is dropped.
 */
#include "vantor_one_reader.h"

#include "wire_requests.h"

#include <QPointer>

namespace vantor {

namespace {

Json outputQuery(const std::string &item)
{
    Json inner = Json::object();
    inner[item] = "?";
    Json request = Json::object();
    request["OD"] = inner;
    return request;
}

} // namespace

QCoro::Task<void> VantorOneReader::readAll(VantorOneModel *model)
{
    co_await readHubSettings(model);
    co_await readCalibrationSettings(model);
    co_await readGestureSettings(model);
    co_await readAllBtActions(model);
    co_await readJackSettings(model);
}

QCoro::Task<void> VantorOneReader::readHubSettings(VantorOneModel *)
{
    // The One keeps nothing of the hub group; the query is part of the load.
    co_await m_sender->sendJsonRequest(groupQuery("H"));
}

QCoro::Task<void> VantorOneReader::readCalibrationSettings(VantorOneModel *)
{
    co_await m_sender->sendJsonRequest(groupQuery("C"));
}

QCoro::Task<void> VantorOneReader::readGestureSettings(VantorOneModel *model)
{
    QPointer<VantorOneModel> guard(model);
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(groupQuery("DC"));
    if (guard)
        applyGestureSettings(model, reply);
}

QCoro::Task<void> VantorOneReader::readAllBtActions(VantorOneModel *model)
{
    // Always asks bluetoothDeviceCount times; readBtActions skips any index the model's list does
    // not hold.
    for (int i = 0; i < VantorOneModel::bluetoothDeviceCount; ++i)
        co_await readBtActions(model, i);
}

QCoro::Task<void> VantorOneReader::readBtActions(VantorOneModel *model, int deviceIndex)
{
    // Checked before sending, so no query goes out for a device the model lacks.
    if (deviceIndex < 0 || deviceIndex >= model->bluetoothDevices().size())
        co_return;
    QPointer<VantorOneModel> guard(model);
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(outputQuery("BT" + std::to_string(deviceIndex)));
    if (guard)
        applyBtActions(model, deviceIndex, reply);
}

QCoro::Task<void> VantorOneReader::readJackSettings(VantorOneModel *model)
{
    QPointer<VantorOneModel> guard(model);
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(outputQuery("JCK"));
    if (guard)
        applyJackSettings(model, reply);
}

} // namespace vantor
