#pragma once
// What an address begins with: its scheme, and whether the program opens it
// without asking.
#include <string>
#include <string_view>

// The scheme before the first ':' ("https" for "https://x"), in lower case:
// a letter, then letters, digits, '+', '-' or '.'. "" when there is none.
std::string SchemeOf(std::string_view address);

// True for an address that carries its own scheme and needs no "http://":
// a scheme followed by "://" (https://, ftp://, ...) or "mailto:".
bool HasOwnScheme(std::string_view address);

// True for the addresses a browser or mail program opens: http, https, ftp,
// mailto, and those beginning with "www." (opened as http). Anything else (a
// file, a script, another program's scheme, a bare path) is opened only
// after the user agrees.
bool OpensWithoutAsking(std::string_view address);

// The address as the program hands it to the browser, which is how a
// bookmark file must write it for a browser to take it: one beginning with
// "www." is opened as "http://" and it; one with a scheme as it is; a path
// ("/…", "c:\…") as a "file:" address; any other (a host and a path without
// a scheme) as "http://" and it.
std::string AdresseOuverte(std::string_view address);
