#pragma once
// The roles of the default set: the records of "SYSTEM\\RULE.DAT". Each shows on the score panel
// as role-name picture `nameIndex`, whose name the language's texts give.

#include <vector>

#include "tools/datakit/RoleTableWriter.h"

// Nineteen roles, `nameIndex` 0 to 18 in table order.
const std::vector<RoleRecord>& SetRoles();

void MakeRoleTable(class Output& out);
