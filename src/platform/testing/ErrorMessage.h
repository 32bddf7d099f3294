#pragma once
// What a test expects an action to throw.
#include <gtest/gtest.h>

#include <optional>
#include <string>

// The message of the `Error` that `action` throws; nothing when it throws
// none.
template <typename Error, typename Action>
std::optional<std::string> ThrownMessage(Action&& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return std::nullopt;
}

// The same where a throw is expected: a test failure when none comes.
template <typename Error, typename Action> std::string MessageOf(Action&& action) {
    if (auto message = ThrownMessage<Error>(action)) {
        return *message;
    }
    ADD_FAILURE() << "expected an exception";
    return {};
}
