#pragma once
// The roles of the default set: the records of "SYSTEM\\RULE.DAT" with the name each one shows
// on the score panel (role-name picture `nameIndex`).

#include <string>
#include <vector>

#include "tools/datakit/RoleTableWriter.h"

struct NamedRole {
    RoleRecord record;
    std::string name;
};

// Nineteen roles, `nameIndex` 0 to 18 in table order.
const std::vector<NamedRole>& SetRoles();

void MakeRoleTable(class Output& out);
