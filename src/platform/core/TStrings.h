#pragma once
// An ordered list of ANSI texts, as the program's lists are used: count, text
// at an index, append, replace, delete, clear. BeginUpdate/EndUpdate bracket
// bulk changes so that a list shown on screen refreshes once.
#include <string>
#include <string_view>

class TStringList;

class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    // The view stays valid until the item is replaced or deleted, or the
    // list is cleared.
    virtual std::string_view Get(int index) const = 0;
    virtual void Add(std::string_view text) = 0;
    virtual void Put(int index, std::string_view text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    // Room for `count` items, for bulk appends.
    virtual void Reserve(int /*count*/) {}
    // Appends line `index` of `source`. A plain list may share the bytes
    // instead of copying them; the default copies.
    virtual void AddLineOf(const TStringList& source, int index);
};

// Holds a list's display back until a bulk change is done, also when the
// change ends with an exception.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~TStringsUpdate() { list_.EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& list_;
};
