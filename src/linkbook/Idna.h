#pragma once
// A host name as the web spells it: each label with a letter outside ASCII
// becomes "xn--" and its Punycode (RFC 3492), after its letters are put in
// small case. Labels of ASCII alone stay as they are.
#include <string>
#include <string_view>

// `host` is UTF-8; the result is ASCII.
std::string HostToAscii(std::string_view host);
