#pragma once
// An ordered list of ANSI texts, as the program's lists are used: count, text
// at an index, append, replace, delete, clear. BeginUpdate/EndUpdate bracket
// bulk changes so that a list shown on screen refreshes once.
//
// A list announces its changes to the observers attached to it: a view that
// shows it, an index kept in step with it. Between BeginUpdate and EndUpdate
// it announces nothing but the bulk change as a whole.
#include <string>
#include <string_view>
#include <vector>

class TStringList;

class IStringsObserver {
public:
    // `index` is the item's index before a removal or replacement, after an
    // append.
    virtual void Added(int /*index*/) {}
    virtual void Removing(int /*index*/) {}
    virtual void Removed(int /*index*/) {}
    virtual void Replacing(int /*index*/) {}
    virtual void Replaced(int /*index*/) {}
    // A bulk change (a clear, a load, an update) begins; it is over at Reset.
    // Anything may have changed in between.
    virtual void Resetting() {}
    virtual void Reset() {}

protected:
    ~IStringsObserver() = default;
};

class TStrings {
public:
    TStrings() = default;
    // A copy or a move of the texts never takes the observers along.
    TStrings(const TStrings&) {}
    TStrings& operator=(const TStrings&) { return *this; }
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // The view stays valid until the item is replaced or deleted, or the
    // list is cleared.
    virtual std::string_view Get(int index) const = 0;
    virtual void Add(std::string_view text) = 0;
    virtual void Put(int index, std::string_view text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool Updating() const { return updating_ > 0; }
    // Room for `count` items, for bulk appends.
    virtual void Reserve(int /*count*/) {}
    // Appends line `index` of `source`. A plain list may share the bytes
    // instead of copying them; the default copies.
    virtual void AddLineOf(const TStringList& source, int index);

    // The observer must be detached before it goes.
    void Attach(IStringsObserver& observer);
    void Detach(IStringsObserver& observer);

protected:
    // For the lists' own changes: nothing is told while an update runs.
    void AnnounceAdded(int index);
    void AnnounceRemoving(int index);
    void AnnounceRemoved(int index);
    void AnnounceReplacing(int index);
    void AnnounceReplaced(int index);
    void AnnounceResetting();
    void AnnounceReset();

    // Brackets a bulk change the list makes by itself (a clear, a load).
    class ResetScope {
    public:
        explicit ResetScope(TStrings& list) : list_(list) { list_.AnnounceResetting(); }
        ~ResetScope() { list_.AnnounceReset(); }
        ResetScope(const ResetScope&) = delete;
        ResetScope& operator=(const ResetScope&) = delete;

    private:
        TStrings& list_;
    };

private:
    template <typename Call> void Announce(Call call);

    std::vector<IStringsObserver*> observers_;
    int updating_ = 0;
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
