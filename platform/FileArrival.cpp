// On the desktop the data set is on disk before the program starts: nothing is on its way.

#include "platform/FileArrival.h"

void AwaitFileArrival(const std::string&) {}
