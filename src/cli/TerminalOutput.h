#pragma once
// Book texts on their way to the terminal, many at a time: each byte goes
// through a table made once from TerminalText, so the output is that of
// TerminalText byte for byte (UTF-8, control characters as "\x1b"), gathered
// in one buffer written in large pieces instead of a string per field.
#include <ostream>
#include <string_view>
#include <vector>

class TerminalOutput {
public:
    explicit TerminalOutput(std::ostream& out);
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;
    // What is left is written by Flush: a destructor must not throw.
    ~TerminalOutput() = default;

    // A book text, as TerminalText has it.
    void Text(std::string_view bookText);
    // A character of the output's own (a tab, an end of line).
    void Put(char c);
    // Writes what the buffer holds.
    void Flush();

private:
    void Room(std::size_t bytes);

    std::ostream& out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};
