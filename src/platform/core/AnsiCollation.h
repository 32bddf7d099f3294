#pragma once
// Windows' locale comparison of Windows-1252 texts, from the answers
// CompareStringA gives in the French and English locales, on any system.
// Ignoring case, a letter equals only its other case (é equals É, not e) and
// ^ equals ˆ; the soft hyphen and NUL are ignored; æ œ ß þ compare as ae oe
// ss th (Æ Œ Þ too); every other byte, control bytes included, counts as
// itself. Unequal texts sort by base letter, then accent, then case unless it
// is ignored: a stable order, though only equality is relied on. Other
// languages' tailorings are not kept.
#include "WinTypes.h"

#include <string>
#include <string_view>

// Flags are 0 or NORM_IGNORECASE. Returns CSTR_LESS_THAN, CSTR_EQUAL or
// CSTR_GREATER_THAN, or 0 for other flags.
int CompareAnsiTexts(DWORD flags, std::string_view text1, std::string_view text2);

// Many texts compared with one, ignoring case, with the answers of
// CompareAnsiTexts(NORM_IGNORECASE, ...) == CSTR_EQUAL: the one text is folded
// once (expansions spelled out, case folded), and each other text costs about
// one table look-up per character up to the first that differs.
std::string FoldAnsiText(std::string_view text);
// MatchesFoldedAnsiText(folded, other) is in AnsiFolding.h.
