#include "tools/mkdata/Roles.h"

#include "tools/mkdata/Output.h"

// Kinds: 0 sun, 1 moon, 2 fire, 3 water, 4 tree, 5 gold, 6 earth, 7 star, 8 flower. The rare
// full sets of the valuable kinds are worth the most; pairs with any third kind are the easy
// roles, worth less than a reach.
const std::vector<NamedRole>& SetRoles() {
    static const std::vector<NamedRole> roles = {
        {{0, 1, 7, 3000, 0}, "三光"},       {{0, 0, 0, 2500, 1}, "日本晴れ"},
        {{5, 5, 5, 2500, 2}, "黄金郷"},     {{1, 1, 1, 2000, 3}, "満月"},
        {{7, 7, 7, 2000, 4}, "満天の星"},   {{8, 8, 8, 2000, 5}, "百花繚乱"},
        {{4, 4, 4, 1800, 6}, "森"},         {{3, 4, 6, 1500, 7}, "五穀豊穣"},
        {{2, 5, 6, 1500, 8}, "鍛冶の火"},   {{0, 3, 4, 1500, 9}, "恵みの森"},
        {{1, 8, -1, 1200, 10}, "月下美人"}, {{1, 7, -1, 1000, 11}, "星月夜"},
        {{0, 1, -1, 1000, 12}, "日月明"},   {{4, 8, -1, 900, 13}, "花盛り"},
        {{2, 3, -1, 800, 14}, "水と火"},    {{6, 6, -1, 700, 15}, "大地"},
        {{3, 3, -1, 700, 16}, "大海"},      {{2, 2, -1, 600, 17}, "烈火"},
        {{4, 4, -1, 600, 18}, "林"},
    };
    return roles;
}

void MakeRoleTable(Output& out) {
    std::vector<RoleRecord> records;
    for (const NamedRole& role : SetRoles())
        records.push_back(role.record);
    out.Bytes("SYSTEM/RULE.DAT", RoleTableBytes(records));
}
