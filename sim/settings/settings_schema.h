#pragma once

#include <map>
#include <string>

#include "json.h"

namespace vantor::sim {

// What a simulated device accepts in a settings write.
struct MemberRule {
    enum class Type { integer, number, text, integerList, numberList };
    Type type = Type::integer;
    double minimum = -1e9;
    double maximum = 1e9;
    int length = 0; // list length; 0 for any

    bool accepts(const Json &value) const;
};

using MemberRules = std::map<std::string, MemberRule>;

struct GroupRules {
    enum class Shape {
        members, // {group: {member: value}}
        items, // {group: {item: {member: value}}}
        cellLists, // {group: {item: [cell, ...]}}
    };
    Shape shape = Shape::members;
    bool writable = true;
    MemberRules members; // Shape::members, and the members of every item
    std::map<std::string, MemberRules> itemMembers; // Shape::items: members per item, when they differ
};

using SettingsSchema = std::map<std::string, GroupRules>;

// Rule helpers.
inline MemberRule integerIn(double minimum, double maximum) { return {MemberRule::Type::integer, minimum, maximum}; }
inline MemberRule anyNumber() { return {MemberRule::Type::number}; }
inline MemberRule anyText() { return {MemberRule::Type::text}; }
inline MemberRule integers(int length, double minimum, double maximum)
{
    return {MemberRule::Type::integerList, minimum, maximum, length};
}
inline MemberRule numbers(int length) { return {MemberRule::Type::numberList, -1e9, 1e9, length}; }

} // namespace vantor::sim
