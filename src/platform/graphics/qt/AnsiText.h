#pragma once
// Captions are Windows-1252 bytes; Qt draws and measures Unicode.
#include <QString>
#include <string>

QString AnsiToQString(const std::string& ansi);
