#include "tools/mkdata/Roles.h"

#include "tools/mkdata/Output.h"

// Kinds: 0 sun, 1 moon, 2 fire, 3 water, 4 tree, 5 gold, 6 earth, 7 star, 8 flower. The rare
// full sets of the valuable kinds are worth the most; pairs with any third kind are the easy
// roles, worth less than a reach.
const std::vector<RoleRecord>& SetRoles() {
    static const std::vector<RoleRecord> roles = {
        {0, 1, 7, 3000, 0},   {0, 0, 0, 2500, 1},  {5, 5, 5, 2500, 2},   {1, 1, 1, 2000, 3},
        {7, 7, 7, 2000, 4},   {8, 8, 8, 2000, 5},  {4, 4, 4, 1800, 6},   {3, 4, 6, 1500, 7},
        {2, 5, 6, 1500, 8},   {0, 3, 4, 1500, 9},  {1, 8, -1, 1200, 10}, {1, 7, -1, 1000, 11},
        {0, 1, -1, 1000, 12}, {4, 8, -1, 900, 13}, {2, 3, -1, 800, 14},  {6, 6, -1, 700, 15},
        {3, 3, -1, 700, 16},  {2, 2, -1, 600, 17}, {4, 4, -1, 600, 18},
    };
    return roles;
}

void MakeRoleTable(Output& out) {
    out.Bytes("SYSTEM/RULE.DAT", RoleTableBytes(SetRoles()));
}
