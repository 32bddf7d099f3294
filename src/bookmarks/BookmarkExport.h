#pragma once
// Writing the book as a Netscape bookmark file, which every browser and
// bookmark manager imports.
#include "linkbook/LinkBook.h"

#include <string>

// The file's bytes: UTF-8 with its META charset line, the standard header,
// then one <DT><A HREF="url">name</A> per link in book order, followed by
// <DD>description when the link has one; everything escaped. Lines end in
// CR LF, as the data file's do.
std::string TexteFavoris(const TLinkBook& book);

// Writes TexteFavoris to `path` through the platform's safe file write (a
// temporary file renamed over the old one). Throws EFCreateError or
// EWriteError, and EExportSurFichierDodev when `path` is the data file in
// use (FichierDodev), which it never replaces.
void ExporterLiens(const TLinkBook& book, const std::string& path);
