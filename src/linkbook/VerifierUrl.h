#pragma once
#include <string>

// The URL with "http://" put in front, unless it already names its own
// scheme ("http://" in any letter case, "https://", "ftp://", "mailto:", ...).
// Nothing is trimmed or removed.
std::string VerifierUrl(const std::string& url);
