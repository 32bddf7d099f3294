#pragma once
// Windows-1252 for libxml2, whatever it was built with: older Windows
// exports name it in their META, and the Windows build's libxml2 has no
// iconv to read it. Every byte decodes, the five Windows leaves undefined
// as the C1 controls of the same value, as the program's own texts do.
void RegisterWindows1252();
