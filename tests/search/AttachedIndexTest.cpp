// The index attached to a list (a list box's items are such a list): in step
// with every change the list goes through, and built after a bulk fill once
// the events waiting then are handled.
#include "Cherche_Dans_ListBox/AttachedIndex.h"
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds the posted calls back until RunPosted, as a message loop does until
// the list has painted.
class PostedLater {
public:
    PostedLater() { SetMessageLoopPoster(&Hold); }
    ~PostedLater() {
        SetMessageLoopPoster(nullptr);
        Held().clear();
    }
    PostedLater(const PostedLater&) = delete;
    PostedLater& operator=(const PostedLater&) = delete;

    // Runs the calls posted so far; returns how many there were.
    std::size_t RunPosted() {
        const std::vector<std::function<void()>> calls = std::move(Held());
        Held().clear();
        for (const auto& call : calls) {
            call();
        }
        return calls.size();
    }
    // Runs posted calls, and those they post, until none is left.
    void RunAll() {
        for (int i = 0; i < 10000 && RunPosted() > 0; ++i) {
        }
        ASSERT_TRUE(Held().empty()) << "posted work that never ends";
    }

private:
    static std::vector<std::function<void()>>& Held() {
        static std::vector<std::function<void()>> held;
        return held;
    }
    static void Hold(std::function<void()> call) { Held().push_back(std::move(call)); }
};

// The index answers as the plain scan does through every kind of change a
// list box's items go through.
TEST(AttachedIndex, TheSearchIndexFollowsEveryChange) {
    TStringList names;
    TStrings& items = names;
    const AttachedIndex index(names);
    std::mt19937 random(11);
    const char letters[] = {'a', 'b', 'A', '\xE6', '\xC6', 'e', '\xAD', ' '};
    auto name = [&] {
        std::string text(1 + random() % 4, ' ');
        for (char& c : text) {
            c = letters[random() % sizeof letters];
        }
        return text;
    };
    auto check = [&](const char* after) {
        for (int i = 0; i < 40; ++i) {
            const std::string text = name();
            ASSERT_EQ(names.Count(), items.Count());
            ASSERT_EQ(index.FirstBeginningWith(text),
                      ScanFirstBeginningWith(text, items, items.Count()))
                << after << ": " << ::testing::PrintToString(text);
        }
    };
    items.BeginUpdate();
    for (int i = 0; i < 6000; ++i) {
        items.Add(name());
    }
    items.EndUpdate();
    check("a bulk fill");
    for (int step = 0; step < 400; ++step) {
        const int at = static_cast<int>(random() % items.Count());
        switch (step % 4) {
        case 0:
            items.Add(name());
            check("an append");
            break;
        case 1:
            items.Delete(at);
            check("a removal");
            break;
        case 2:
            items.Put(at, name());
            check("a replacement");
            break;
        default: {
            TStringList source;
            source.Add(name());
            items.AddLineOf(source, 0);
            check("a shared line");
            break;
        }
        }
    }
    items.Clear();
    items.Add("\xE6z");
    EXPECT_EQ(index.FirstBeginningWith("\xC6"), 0);
}

// After a bulk fill the index is built once the list has painted, in
// slices, ready for the keystrokes that follow; a short list is only ever
// scanned.
TEST(AttachedIndex, TheIndexIsReadyAfterTheFill) {
    PostedLater loop;
    TStringList names;
    const AttachedIndex index(names);
    names.BeginUpdate();
    for (int i = 0; i < 100000; ++i) {
        names.Add("nom " + std::to_string(i));
    }
    names.EndUpdate();
    loop.RunAll();
    EXPECT_GT(index.IndexBytes(), 0u);
    EXPECT_FALSE(index.Building());

    TStringList small;
    const AttachedIndex smallIndex(small);
    small.BeginUpdate();
    small.Add("un");
    small.EndUpdate();
    loop.RunAll();
    EXPECT_EQ(smallIndex.FirstBeginningWith("U"), 0);
    EXPECT_EQ(smallIndex.IndexBytes(), 0u);
}

// A keystroke before the index is ready is answered by the scan at once; it
// never waits for the build, and changes made while the build runs are in
// the index it ends with.
TEST(AttachedIndex, SearchesBeforeTheIndexIsReadyScan) {
    PostedLater loop;
    TStringList names;
    const AttachedIndex index(names);
    const int count = 200000;
    names.BeginUpdate();
    for (int i = 0; i < count; ++i) {
        names.Add("Nom du lien num\xE9ro " + std::to_string(1000000 + i));
    }
    names.EndUpdate();
    ASSERT_TRUE(index.Building());
    EXPECT_EQ(index.FirstBeginningWith("nom du lien NUM\xC9RO 1" + std::to_string(count - 1)),
              count - 1);
    EXPECT_EQ(index.FirstBeginningWith("nom du lien num\xE9ro 2"), -1);
    EXPECT_EQ(index.IndexBytes(), 0u);

    loop.RunPosted(); // a slice of the build
    ASSERT_TRUE(index.Building());
    names.Add("Nom du lien num\xE9ro 2");
    names.Delete(0);
    EXPECT_EQ(index.FirstBeginningWith("Nom du lien num\xE9ro 2"), count - 1);
    loop.RunAll();
    ASSERT_GT(index.IndexBytes(), 0u);
    for (const std::string text : {"Nom du lien num\xE9ro 2", "NOM DU LIEN NUM\xC9RO 1000001",
                                   "Nom du lien num\xE9ro 1000000", "nom du lien num\xE9ro 1"}) {
        EXPECT_EQ(index.FirstBeginningWith(text), ScanFirstBeginningWith(text, names, count))
            << text;
    }
}

} // namespace
