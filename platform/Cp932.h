#pragma once
// Code page 932 names where the C library has only plain Shift_JIS (the browser's): its
// Shift_JIS for the JIS X 0208 rows, our own table (Cp932Table) for the characters Windows adds
// or maps otherwise, the user-defined rows as the private use area, as Windows reads them.

#include <string>
#include <string_view>

// The name in UTF-8; characters that cannot be read become '?'.
std::string Cp932ToUtf8ThroughShiftJis(std::string_view name);
