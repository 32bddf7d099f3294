#pragma once
// The books the benchmarks load: names about 30 bytes, URLs 60, descriptions
// 80 (each ±25 %), letters in both cases, digits, some punctuation and
// Windows-1252 accented letters; never CR, LF or NUL. The same seed gives the
// same book.
#include <random>
#include <string>

std::string RandomText(std::mt19937& random, std::size_t length, const char* prefix = "");

// How a book's names look: random letters, or names sharing a long
// beginning as a user's numbered links do ("Nom du lien numéro 0000001"...).
enum class Names { Random, SharedBeginning };

// Name `i` of a book whose names share a long beginning.
std::string SharedBeginningName(int i);

// The data file's bytes for a book of `links` links.
std::string MakeBookText(int links, Names names = Names::Random);

// A text that begins no name of such a book: the search looks at every name.
inline constexpr const char* NoNameBeginsWith = "~ aucun";
