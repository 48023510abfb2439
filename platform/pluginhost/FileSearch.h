#pragma once
// Stands in for the file search by pattern ("folder\\*.ext") that finds plug-ins: the files of a
// folder whose extension matches, compared without regard to ASCII case as the data's system
// does. Leaves out other wildcards and the short-name matches of that system.

#include <string>
#include <vector>

// The paths (folder + "/" + name) of the files, not folders, in the data folder `folder` whose
// names end in "." + `extension`, sorted by name so that the order is repeatable. The folder is
// found through the data-name resolver. Empty when the folder cannot be listed.
std::vector<std::string> FindFilesWithExtension(const std::string& folder,
                                                const std::string& extension);
