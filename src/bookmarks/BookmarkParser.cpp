#include "BookmarkParser.h"

#include "Windows1252.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr int ParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;

bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Runs of white space become one blank; none is left at either end. In
// place: the text only ever gets shorter.
void CollapseWhiteSpace(std::string& text) {
    const std::size_t size = text.size();
    std::size_t out = 0;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < size;) {
        // Eight bytes at a time while none of them can be white space (all
        // of it is below 0x21; a byte from 0x80 may look so too, and takes
        // the slow way).
        while (!pendingBlank && i + 8 <= size) {
            constexpr std::uint64_t Ones = 0x0101010101010101ull;
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (((word - Ones * 0x21) & ~word & Ones * 0x80) != 0) {
                break;
            }
            std::memcpy(text.data() + out, &word, 8);
            out += 8;
            i += 8;
        }
        if (i == size) {
            break;
        }
        const char c = text[i++];
        if (IsHtmlSpace(c)) {
            pendingBlank = out > 0;
            continue;
        }
        if (pendingBlank) {
            text[out++] = ' ';
            pendingBlank = false;
        }
        text[out++] = c;
    }
    text.resize(out);
}

// The elements a bookmark file is made of; the rest are all alike.
enum class Tag { A, Dd, Dl, Dt, Other };

Tag TagOf(const xmlChar* name) {
    // The HTML parser hands element names in lower case.
    if (name[0] == 'a') {
        return name[1] == '\0' ? Tag::A : Tag::Other;
    }
    if (name[0] != 'd' || name[1] == '\0' || name[2] != '\0') {
        return Tag::Other;
    }
    switch (name[1]) {
    case 'd':
        return Tag::Dd;
    case 'l':
        return Tag::Dl;
    case 't':
        return Tag::Dt;
    default:
        return Tag::Other;
    }
}

bool IsHref(const xmlChar* attribute) {
    // Attribute names come in lower case too.
    return std::strcmp(reinterpret_cast<const char*>(attribute), "href") == 0;
}

// Follows the parser's events and hands on the links. The parser closes the
// elements the markup leaves open, so the depths mostly stay balanced; they
// never go below zero. A link is handed on once it is known whether a <DD>
// describes it; the texts' buffers serve every link in turn.
class LinkCollector {
public:
    explicit LinkCollector(BookmarkLinks& links) : links_(links) {}

    BookmarkFindings findings;
    std::exception_ptr failure;
    htmlParserCtxtPtr parser = nullptr;

    void Doctype(const xmlChar* name) {
        findings.doctype = findings.doctype ||
                           (name && xmlStrcasecmp(name, BAD_CAST "NETSCAPE-Bookmark-file-1") == 0);
    }

    void Start(const xmlChar* name, const xmlChar** attributes) {
        EndDescription();
        const Tag tag = TagOf(name);
        if (tag == Tag::Dd) {
            if (describable_) {
                description_.clear();
                inDescription_ = true;
            }
            return;
        }
        HandOn();
        if (tag == Tag::Dl) {
            ++listDepth_;
        } else if (tag == Tag::Dt) {
            ++termDepth_;
        } else if (tag == Tag::A) {
            StartAnchor(attributes);
        }
    }

    void End(const xmlChar* name) {
        switch (TagOf(name)) {
        case Tag::A:
            EndAnchor();
            break;
        case Tag::Dd:
            EndDescription();
            break;
        case Tag::Dl:
            EndDescription();
            HandOn();
            listDepth_ -= listDepth_ > 0;
            break;
        case Tag::Dt:
            termDepth_ -= termDepth_ > 0;
            break;
        case Tag::Other:
            break;
        }
    }

    void Text(const xmlChar* text, int length) {
        if (inAnchor_) {
            name_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        } else if (inDescription_) {
            description_.append(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(length));
        }
    }

    // After the parse: the link read last, if it waits.
    void Finish() {
        if (inDescription_) { // never closed: not taken
            inDescription_ = false;
            description_.clear();
        }
        HandOn();
    }

private:
    void StartAnchor(const xmlChar** attributes) {
        EndAnchor(); // an anchor inside an anchor ends the first one
        const xmlChar* href = nullptr;
        bool hasHref = false;
        for (int i = 0; attributes && attributes[i]; i += 2) {
            if (IsHref(attributes[i])) {
                hasHref = true;
                href = attributes[i + 1];
                break;
            }
        }
        if (!hasHref) {
            return;
        }
        HandOn(); // before its texts' buffers take the new anchor's
        inAnchor_ = true;
        name_.clear();
        url_.assign(href ? reinterpret_cast<const char*>(href) : "");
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
        CollapseWhiteSpace(name_);
        description_.clear();
        describable_ = true;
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
        CollapseWhiteSpace(description_);
        HandOn();
    }

    // The link read last, with the description it has now, if not yet given.
    void HandOn() {
        if (!describable_) {
            return;
        }
        describable_ = false;
        links_.Add(name_, url_, description_);
    }

    BookmarkLinks& links_;
    int listDepth_ = 0;
    int termDepth_ = 0;
    bool inAnchor_ = false;
    // The anchor being read, then the link waiting for its description.
    std::string name_;
    std::string url_;
    bool describable_ = false; // a link waits: a <DD> starting now describes it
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

// Nothing is left to read once the bytes given are parsed, as for a parser
// of bytes in memory.
int NothingMore(void*, char*, int) {
    return 0;
}

// libxml2's own copy of the bytes, with the end mark after them: the one
// copy a parse of bytes in memory makes anyway.
xmlParserInputBufferPtr InputOf(std::string_view bytes, std::string_view endMark) {
    const xmlParserInputBufferPtr input = xmlAllocParserInputBuffer(XML_CHAR_ENCODING_NONE);
    if (!input) {
        throw std::bad_alloc();
    }
    input->readcallback = NothingMore;
    if (xmlParserInputBufferPush(input, static_cast<int>(bytes.size()), bytes.data()) < 0 ||
        xmlParserInputBufferPush(input, static_cast<int>(endMark.size()), endMark.data()) < 0) {
        xmlFreeParserInputBuffer(input);
        throw std::bad_alloc();
    }
    return input;
}

class ParserContext {
public:
    ParserContext(std::string_view bytes, std::string_view endMark, LinkCollector& collector)
        : context_(htmlNewParserCtxt()) {
        if (!context_ || !context_->sax) {
            htmlFreeParserCtxt(context_);
            throw std::bad_alloc();
        }
        const xmlParserInputBufferPtr input = InputOf(bytes, endMark);
        const xmlParserInputPtr stream = xmlNewIOInputStream(context_, input, XML_CHAR_ENCODING_NONE);
        if (!stream) {
            xmlFreeParserInputBuffer(input);
            htmlFreeParserCtxt(context_);
            throw std::bad_alloc();
        }
        if (inputPush(context_, stream) < 0) {
            xmlFreeInputStream(stream);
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

BookmarkFindings ParseBookmarkHtml(std::string_view bytes, std::string_view endMark,
                                   BookmarkLinks& links) {
    xmlInitParser();
    RegisterWindows1252();
    LinkCollector collector(links);
    ParserContext parser(bytes, endMark, collector);
    htmlParseDocument(parser.Get());
    if (collector.failure) {
        std::rethrow_exception(collector.failure);
    }
    collector.Finish();
    const xmlParserInputPtr input = parser.Get()->input;
    collector.findings.otherCharset = input && input->buf && input->buf->encoder;
    return collector.findings;
}
