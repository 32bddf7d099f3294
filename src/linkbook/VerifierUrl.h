#pragma once
#include <string>

// The URL with "http://" put in front unless it already begins with that
// prefix in any letter case. Nothing is trimmed or removed.
std::string VerifierUrl(const std::string& url);
