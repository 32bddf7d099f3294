#pragma once
// A figure taken over a large text on another thread while this one does
// other work with the same bytes, which nobody changes meanwhile.
#include <cstddef>
#include <future>
#include <string_view>
#include <system_error>
#include <utility>

template <typename Result, typename Compute> class Alongside {
public:
    Alongside(std::string_view text, Compute compute) : text_(text), compute_(std::move(compute)) {
        constexpr std::size_t WorthAThread = std::size_t{1} << 20;
        if (text.size() < WorthAThread) {
            return;
        }
        try {
            result_ = std::async(std::launch::async, [text, this] { return compute_(text); });
        } catch (const std::system_error&) {
            // No thread to be had: Get computes here.
        }
    }
    Alongside(const Alongside&) = delete;
    Alongside& operator=(const Alongside&) = delete;

    // Waits for the other thread, if there is one.
    Result Get() { return result_.valid() ? result_.get() : compute_(text_); }

private:
    std::string_view text_;
    Compute compute_;
    std::future<Result> result_; // last: waited for before the rest goes
};
