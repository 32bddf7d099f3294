// The parts of the one write routine that are the same on every system.
#include "SafeWriteParts.h"

#include "Exceptions.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <utility>

namespace {

// The buffer starts small, for the settings file and small books; a larger
// file gets at once a buffer at which it goes out in few write calls, in
// huge pages where the system has them (growing it step by step faulted in
// twice its size of fresh memory at every save).
constexpr std::size_t FirstBufferSize = std::size_t{64} << 10;
constexpr std::size_t LargestBufferSize = std::size_t{4} << 20;

} // namespace

FileSink::FileSink(std::intptr_t file, bool hashing)
    : file_(file), buffer_(NewLargeBytes(FirstBufferSize)),
      capacity_(FirstBufferSize), hashing_(hashing) {
}

void FileSink::WriteLarge(std::string_view bytes) {
    if (capacity_ < LargestBufferSize) {
        LargeBytes larger = NewLargeBytes(LargestBufferSize);
        std::memcpy(larger.get(), buffer_.get(), used_);
        buffer_ = std::move(larger);
        capacity_ = LargestBufferSize;
        if (bytes.size() <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
    }
    Flush();
    if (bytes.size() >= capacity_) {
        Out(bytes);
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

void FileSink::Flush() {
    if (used_ > 0) {
        const std::size_t size = std::exchange(used_, 0);
        Out({buffer_.get(), size});
    }
}

void FileSink::Out(std::string_view bytes) {
    if (hashing_) {
        hasher_.Update(bytes);
    }
    if (!WriteToFile(file_, bytes)) {
        throw EWriteError();
    }
}

std::string TemporaryName(std::string_view targetName, long pid) {
    static std::atomic<std::uint64_t> counter{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t unique = (now * 0x9E3779B97F4A7C15ull) ^ counter.fetch_add(1);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%016llx.tmp", pid,
                  static_cast<unsigned long long>(unique));
    std::string name(".");
    name.append(targetName);
    name.append(suffix);
    return name;
}

bool IsWriterTemporaryName(std::string_view name, std::string_view targetName, long& pid) {
    if (name.size() < targetName.size() + 2 || name[0] != '.' ||
        name.substr(1, targetName.size()) != targetName || name[targetName.size() + 1] != '.') {
        return false;
    }
    std::string_view rest = name.substr(targetName.size() + 2);
    constexpr std::string_view Ending = ".tmp";
    if (rest.size() < Ending.size() || rest.substr(rest.size() - Ending.size()) != Ending) {
        return false;
    }
    rest.remove_suffix(Ending.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view digits = rest.substr(0, dot);
    const std::string_view hex = rest.substr(dot + 1);
    if (digits.empty() || digits.size() > 10 || hex.empty() || hex.size() > 16) {
        return false;
    }
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    for (const char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    if (value <= 0 || value > INT_MAX) {
        return false;
    }
    pid = static_cast<long>(value);
    return true;
}
