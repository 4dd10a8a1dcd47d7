#include "reply_matching.h"

#include <QString>

namespace vantor {

namespace {

bool isQuery(const Json &value) { return value.is_string() && value.get_ref<const std::string &>() == "?"; }

// A read: "?" itself, or an object whose members are all reads.
bool isRead(const Json &value)
{
    if (isQuery(value))
        return true;
    if (!value.is_object() || value.empty())
        return false;
    for (const auto &item : value)
        if (!isRead(item))
            return false;
    return true;
}

// Whether the reply's group holds one of the items read.
bool holdsReadItem(const Json &read, const Json &replied)
{
    if (isQuery(read))
        return true;
    if (!replied.is_object())
        return false;
    for (const auto &[key, inner] : read.items()) {
        const auto it = replied.find(key);
        if (it != replied.end() && holdsReadItem(inner, *it))
            return true;
    }
    return false;
}

} // namespace

bool replyAnswersRequest(const Json &request, const Json &reply)
{
    if (!reply.is_object())
        return false;
    if (reply.contains("RSLT"))
        return true;
    if (!request.is_object())
        return false;
    for (const auto &[group, value] : request.items()) {
        const auto it = reply.find(group);
        if (it == reply.end())
            continue;
        if (isRead(value) && holdsReadItem(value, *it))
            return true;
    }
    return false;
}

bool replyBodyAnswersRequest(const Json &request, const QByteArray &body)
{
    // Malformed UTF-8 is replaced, as the repository reads it.
    const QByteArray utf8 = QString::fromUtf8(body).toUtf8();
    const Json reply = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        return true;
    return replyAnswersRequest(request, reply);
}

} // namespace vantor
