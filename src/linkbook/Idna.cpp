/*
 * Encodes a host name label by label: HostToAscii copies ASCII labels and passes the others, in
 * small letters, to Punycode. That writes the label's ASCII characters first, then, in rising code
 * point order, digits telling where each remaining character is inserted. Adapt changes the digit
 * thresholds after each insertion.
 */
#include "Idna.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// RFC 3492's parameters for Punycode.
constexpr std::uint32_t Base = 36;
constexpr std::uint32_t TMin = 1;
constexpr std::uint32_t TMax = 26;
constexpr std::uint32_t Skew = 38;
constexpr std::uint32_t Damp = 700;
constexpr std::uint32_t InitialBias = 72;
constexpr std::uint32_t InitialN = 0x80;

char Digit(std::uint32_t d) {
    return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26));
}

// The next bias. For a first delta of 745 with 6 points: 745 / 700 is 1, the loop is skipped, and
// 36 * 1 / 39 gives 0.
std::uint32_t Adapt(std::uint32_t delta, std::uint32_t points, bool first) {
    delta = first ? delta / Damp : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((Base - TMin) * TMax) / 2) {
        delta /= Base - TMin;
        k += Base;
    }
    return k + (((Base - TMin + 1) * delta) / (delta + Skew));
}

std::string Punycode(const std::u32string& input) {
    std::string output;
    for (const char32_t c : input) {
        if (c < 0x80) {
            output += static_cast<char>(c);
        }
    }
    const std::uint32_t basic = static_cast<std::uint32_t>(output.size());
    std::uint32_t handled = basic;
    // A label with no ASCII character gets no hyphen here.
    if (basic > 0) {
        output += '-';
    }
    std::uint32_t n = InitialN;
    std::uint32_t delta = 0;
    std::uint32_t bias = InitialBias;
    while (handled < input.size()) {
        std::uint32_t m = UINT32_MAX;
        for (const char32_t c : input) {
            if (c >= n && c < m) {
                m = c;
            }
        }
        // Jumps from n to the next code point present, counting handled + 1 insertion places for
        // each one passed. For "bücher", 252 - 128 = 124, times 6, is 744; the b before the ü
        // makes it 745, written as "kva".
        delta += (m - n) * (handled + 1);
        n = m;
        for (const char32_t c : input) {
            if (c < n) {
                ++delta;
            }
            if (c == n) {
                std::uint32_t q = delta;
                for (std::uint32_t k = Base;; k += Base) {
                    const std::uint32_t t = k <= bias ? TMin : k >= bias + TMax ? TMax : k - bias;
                    if (q < t) {
                        break;
                    }
                    output += Digit(t + (q - t) % (Base - t));
                    q = (q - t) / (Base - t);
                }
                output += Digit(q);
                bias = Adapt(delta, handled + 1, handled == basic);
                delta = 0;
                ++handled;
            }
        }
        ++delta;
        ++n;
    }
    return output;
}

} // namespace

std::string HostToAscii(std::string_view host) {
    if (IsAscii(host)) {
        return std::string(host);
    }
    std::string result;
    std::size_t start = 0;
    while (start <= host.size()) {
        // The last label has no dot after it: npos is cut down to the host's size, which ends the
        // loop below.
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (IsAscii(label)) {
            result += label;
        } else {
            const std::u32string letters = SmallLetters(label);
            result += "xn--" + Punycode(letters);
        }
        if (dot == host.size()) {
            break;
        }
        result += '.';
        start = dot + 1;
    }
    return result;
}
