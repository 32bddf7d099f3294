// A settings file of any bytes: when it parses, it is written back byte for
// byte; a value written into it reads back, every other value survives, and
// a new value leaves every byte of the file where it was.
#include "../FuzzCheck.h"
#include "platform/core/RegFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace {

const std::string Key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo";

// What a reader sees: the last value of each key and name.
std::map<std::pair<std::string, std::string>, RegValue> Seen(const RegFile& file) {
    std::map<std::pair<std::string, std::string>, RegValue> seen;
    for (const auto& entry : file.Entries()) {
        seen[{entry.key, entry.name}] = entry.value;
    }
    return seen;
}

bool SameValue(const RegValue& a, const RegValue& b) {
    return a.type == b.type && a.data == b.data;
}

// Every value of `before` but the one at `key` and `name` reads the same in
// `after`.
void CheckOthersSurvive(const RegFile& before, const RegFile& after, const std::string& key,
                        const std::string& name) {
    for (const auto& [where, value] : Seen(before)) {
        if (SameRegName(where.first, key) && SameRegName(where.second, name)) {
            continue;
        }
        const auto now = after.FindValue(where.first, where.second);
        const auto then = before.FindValue(where.first, where.second);
        FUZZ_CHECK(now && then && SameValue(*now, *then));
    }
}

void CheckWrite(const RegFile& file, const std::string& key, const std::string& name,
                const RegValue& value, std::string_view input, bool added) {
    RegFile changed = file;
    if (!changed.SetValue(key, name, value)) {
        return; // a name the format cannot hold
    }
    const std::string out = changed.Text();
    const auto reread = RegFile::Parse(out);
    FUZZ_CHECK(reread.has_value());
    const auto got = reread->FindValue(key, name);
    FUZZ_CHECK(got && SameValue(*got, value));
    CheckOthersSurvive(file, *reread, key, name);
    if (added) {
        // Only insertions: every byte of the input is still there, in order.
        std::size_t prefix = 0;
        while (prefix < input.size() && prefix < out.size() && input[prefix] == out[prefix]) {
            ++prefix;
        }
        std::size_t suffix = 0;
        while (suffix < input.size() - prefix && suffix < out.size() - prefix &&
               input[input.size() - 1 - suffix] == out[out.size() - 1 - suffix]) {
            ++suffix;
        }
        FUZZ_CHECK(prefix + suffix == input.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto file = RegFile::Parse(input);
    if (!file) {
        return 0;
    }
    FUZZ_CHECK(file->Text() == input);

    // The program's own write: a new value in its key.
    CheckWrite(*file, Key, "DodevFuzz", RegValue{REG_SZ, std::string("1\0", 2)}, input,
               !file->FindValue(Key, "DodevFuzz"));

    // A value already there, rewritten with text taken from the input.
    const auto entries = file->Entries();
    if (!entries.empty()) {
        const auto& entry = entries[size % entries.size()];
        std::string text(input.substr(size / 2, 12));
        text += '\0';
        CheckWrite(*file, entry.key, entry.name, RegValue{REG_SZ, text}, input, false);
    }
    return 0;
}
