#pragma once
// How a text of bytes is shown on screen when it may hold a file name: every
// box, and the file dialogs, show their texts through it. File names on this
// system are UTF-8, the program's own texts Windows-1252, and a message may
// hold both: each UTF-8 sequence reads as its character, every other byte as
// Windows-1252.
#include <QString>
#include <string_view>

QString ShownText(std::string_view bytes);
