#pragma once
// printf-style formatting of the program's fixed texts into strings.

#include <string>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
