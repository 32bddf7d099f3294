#include "BookmarkParser.h"

#include "Windows1252.h"

#include <libxml/HTMLparser.h>

#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr int ParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;

bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsCollapsed(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHtmlSpace(text[i]) && (text[i] != ' ' || text[i + 1] == ' ')) {
            return false;
        }
    }
    return true;
}

// Runs of white space become one blank; none is left at either end.
std::string CollapseWhiteSpace(std::string&& text) {
    if (IsCollapsed(text)) {
        return std::move(text);
    }
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const char c : text) {
        if (IsHtmlSpace(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        out += c;
    }
    return out;
}

bool Is(const xmlChar* name, const char* lowerCase) {
    // The HTML parser hands element and attribute names in lower case.
    return std::strcmp(reinterpret_cast<const char*>(name), lowerCase) == 0;
}

// Follows the parser's events and keeps the links. The parser closes the
// elements the markup leaves open, so the depths mostly stay balanced; they
// never go below zero.
class LinkCollector {
public:
    BookmarkFindings findings;
    std::exception_ptr failure;
    htmlParserCtxtPtr parser = nullptr;

    void Doctype(const xmlChar* name) {
        findings.doctype = findings.doctype ||
                           (name && xmlStrcasecmp(name, BAD_CAST "NETSCAPE-Bookmark-file-1") == 0);
    }

    void Start(const xmlChar* name, const xmlChar** attributes) {
        EndDescription();
        if (Is(name, "dd")) {
            if (describedLink_ >= 0) {
                description_.clear();
                inDescription_ = true;
            }
            return;
        }
        describedLink_ = -1;
        if (Is(name, "dl")) {
            ++listDepth_;
        } else if (Is(name, "dt")) {
            ++termDepth_;
        } else if (Is(name, "a")) {
            StartAnchor(attributes);
        }
    }

    void End(const xmlChar* name) {
        if (Is(name, "a")) {
            EndAnchor();
        } else if (Is(name, "dd")) {
            EndDescription();
        } else if (Is(name, "dl")) {
            EndDescription();
            describedLink_ = -1;
            listDepth_ -= listDepth_ > 0;
        } else if (Is(name, "dt")) {
            termDepth_ -= termDepth_ > 0;
        }
    }

    void Text(const xmlChar* text, int length) {
        if (inAnchor_) {
            anchorText_.append(reinterpret_cast<const char*>(text),
                               static_cast<std::size_t>(length));
        } else if (inDescription_) {
            description_.append(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(length));
        }
    }

private:
    void StartAnchor(const xmlChar** attributes) {
        EndAnchor(); // an anchor inside an anchor ends the first one
        const xmlChar* href = nullptr;
        bool hasHref = false;
        for (int i = 0; attributes && attributes[i]; i += 2) {
            if (Is(attributes[i], "href")) {
                hasHref = true;
                href = attributes[i + 1];
                break;
            }
        }
        if (!hasHref) {
            return;
        }
        inAnchor_ = true;
        anchorText_.clear();
        anchorUrl_ = href ? reinterpret_cast<const char*>(href) : "";
        if (listDepth_ > 0 || termDepth_ > 0) {
            findings.listLink = true;
        }
    }

    void EndAnchor() {
        if (!inAnchor_) {
            return;
        }
        inAnchor_ = false;
        if (AtEndOfInput()) {
            return; // still open when the bytes ran out: cut in its middle
        }
        findings.links.push_back(
            {CollapseWhiteSpace(std::move(anchorText_)), std::move(anchorUrl_), {}});
        anchorText_.clear();
        anchorUrl_.clear();
        describedLink_ = static_cast<int>(findings.links.size()) - 1;
    }

    // The parser has read everything: it is closing what is left open.
    bool AtEndOfInput() const {
        const xmlParserInputPtr input = parser->input;
        return input && input->cur >= input->end;
    }

    void EndDescription() {
        if (!inDescription_) {
            return;
        }
        inDescription_ = false;
        findings.links[static_cast<std::size_t>(describedLink_)].description =
            CollapseWhiteSpace(std::move(description_));
        description_.clear();
        describedLink_ = -1;
    }

    int listDepth_ = 0;
    int termDepth_ = 0;
    bool inAnchor_ = false;
    std::string anchorText_;
    std::string anchorUrl_;
    int describedLink_ = -1; // the link a <DD> starting now would describe
    bool inDescription_ = false;
    std::string description_;
};

// libxml2 is C: no exception may cross it. The first one stops the parser
// and is thrown again once it has returned.
template <typename Action> void Guarded(void* context, Action action) {
    auto* collector = static_cast<LinkCollector*>(context);
    if (collector->failure) {
        return;
    }
    try {
        action(*collector);
    } catch (...) {
        collector->failure = std::current_exception();
        xmlStopParser(collector->parser);
    }
}

void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
    Guarded(context, [&](LinkCollector& c) { c.Start(name, attributes); });
}
void OnEnd(void* context, const xmlChar* name) {
    Guarded(context, [&](LinkCollector& c) { c.End(name); });
}
void OnText(void* context, const xmlChar* text, int length) {
    Guarded(context, [&](LinkCollector& c) { c.Text(text, length); });
}
void OnDoctype(void* context, const xmlChar* name, const xmlChar*, const xmlChar*) {
    Guarded(context, [&](LinkCollector& c) { c.Doctype(name); });
}
void Ignore(void*, const char*, ...) {
}

htmlSAXHandler Handler() {
    htmlSAXHandler handler{};
    handler.internalSubset = OnDoctype;
    handler.startElement = OnStart;
    handler.endElement = OnEnd;
    handler.characters = OnText;
    // Blanks between words of a name may come this way.
    handler.ignorableWhitespace = OnText;
    handler.warning = Ignore;
    handler.error = Ignore;
    handler.fatalError = Ignore;
    return handler;
}

class ParserContext {
public:
    ParserContext(std::string_view bytes, LinkCollector& collector)
        : context_(htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()))) {
        if (!context_ || !context_->sax) {
            htmlFreeParserCtxt(context_);
            throw std::bad_alloc();
        }
        *context_->sax = Handler();
        context_->userData = &collector;
        // UTF-8 from the start; a META naming another charset still switches.
        context_->charset = XML_CHAR_ENCODING_UTF8;
        htmlCtxtUseOptions(context_, ParseOptions);
        collector.parser = context_;
    }
    ~ParserContext() { htmlFreeParserCtxt(context_); }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;

    htmlParserCtxtPtr Get() const { return context_; }

private:
    htmlParserCtxtPtr context_;
};

} // namespace

BookmarkFindings ParseBookmarkHtml(std::string_view bytes) {
    xmlInitParser();
    RegisterWindows1252();
    LinkCollector collector;
    ParserContext parser(bytes, collector);
    htmlParseDocument(parser.Get());
    if (collector.failure) {
        std::rethrow_exception(collector.failure);
    }
    const xmlParserInputPtr input = parser.Get()->input;
    collector.findings.otherCharset = input && input->buf && input->buf->encoder;
    return std::move(collector.findings);
}
