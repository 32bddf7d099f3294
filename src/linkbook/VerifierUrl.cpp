#include "VerifierUrl.h"

#include "UrlScheme.h"

// An address that names its own scheme (https://, ftp://, mailto:, and
// http:// in any case) stays as typed; anything else gets "http://".
std::string VerifierUrl(const std::string& url) {
    if (HasOwnScheme(url)) {
        return url;
    }
    return "http://" + url;
}
