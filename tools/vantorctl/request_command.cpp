/*
 * Sends one JSON object to a device as a raw request and prints the device's reply, indented.
 */
#include "cli_context.h"
#include "commands.h"
#include "errors.h"
#include "json.h"

namespace vantor::cli {

QCoro::Task<int> requestCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 2)
        throw UsageError(QStringLiteral("request takes a device name and a JSON object"));
    // Check the request before touching the device: nothing is written for bad input.
    const QByteArray text = arguments[1].toUtf8();
    // Parsing with exceptions off: bad JSON gives a discarded value instead of throwing.
    Json request = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (request.is_discarded())
        throw UsageError(QStringLiteral("The request is not valid JSON: %1").arg(arguments[1]));
    if (!request.is_object())
        throw UsageError(QStringLiteral("The request must be a JSON object, like {\"A\":\"?\"}"));

    // Connects only after the request has passed both checks.
    co_await context.connectByName(arguments[0]);
    const std::optional<Json> reply = co_await context.repository().sendJsonRequest(request);
    // A reply that is not a JSON object arrives as nullopt and becomes an error.
    if (!reply)
        throw VantorError(QStringLiteral("The device's reply is not a JSON object"));
    context.out() << QString::fromStdString(reply->dump(2)) << '\n';
    co_return 0;
}

} // namespace vantor::cli
