#include "BookmarkImport.h"

#include "BookmarkErrors.h"
#include "BookmarkReader.h"
#include "linkbook/BookText.h"
#include "platform/core/Files.h"

#include <climits>
#include <cstdint>
#include <filesystem>

namespace {

// The links as book texts, appended to the book as they come: it keeps
// them once the whole file is read, or none.
class BookTexts final : public BookmarkLinks {
public:
    explicit BookTexts(TLinkBook::NouveauxLiens& liens) : liens_(liens) {}

    void Add(std::string_view name, std::string_view url, std::string_view description) override {
        BookUrlFromUtf8(url, url_);
        if (EstVide(name)) {
            // A bookmark without a title is named by its address, read as a
            // text of the file would be: without control characters.
            name_ = NameFromAddress(url_);
        } else {
            BookTextFromUtf8(name, name_);
        }
        BookTextFromUtf8(description, description_);
        liens_.Ajouter(name_, url_, description_);
    }
    void Clear() override { liens_.Annuler(); }

private:
    TLinkBook::NouveauxLiens& liens_;
    // Each link's texts pass through the same buffers.
    std::string name_;
    std::string url_;
    std::string description_;
};

ImportResult Import(std::string_view bytes, const std::string& source, TLinkBook& book) {
    TLinkBook::NouveauxLiens liens(book);
    BookTexts texts(liens);
    ReadBookmarks(bytes, source, texts);
    return liens.Garder();
}

} // namespace

ImportResult ImporterFavorisTexte(std::string_view bytes, const std::string& source,
                                  TLinkBook& book) {
    return Import(bytes, source, book);
}

ImportResult ImporterFavoris(const std::string& path, TLinkBook& book) {
    // Refused before a read of gigabytes for nothing.
    std::error_code error;
    if (const auto size = std::filesystem::file_size(path, error);
        !error && size > static_cast<std::uintmax_t>(INT_MAX)) {
        throw EFichierFavorisTropGrand(path);
    }
    // A large file is mapped rather than copied: libxml2 makes its own copy.
    const WholeFile file = ReadWholeFile(path);
    return Import(file.View(), path, book);
}
