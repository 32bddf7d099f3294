#pragma once
// An ordered list of ANSI texts, as the program's lists are used: count, text
// at an index, append, replace, delete, clear. BeginUpdate/EndUpdate bracket
// bulk changes so that a list shown on screen refreshes once.
#include <string>

class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual const std::string& Get(int index) const = 0;
    virtual void Add(std::string text) = 0;
    virtual void Put(int index, std::string text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    // Room for `count` items, for bulk appends.
    virtual void Reserve(int /*count*/) {}
};
