#pragma once

#include <QList>

#include "json.h"

namespace vantor {

// {group: "?"}: asks the device for one group of settings.
inline Json groupQuery(const char *group)
{
    Json request = Json::object();
    request[group] = "?";
    return request;
}

// A list of reals as the wire carries them (150.0 stays a real).
inline Json realList(const QList<double> &values)
{
    Json list = Json::array();
    for (double v : values)
        list.push_back(v);
    return list;
}

} // namespace vantor
