// A large book through the window: searches, deletes and adds keep the
// three lists in step and the search's answer the plain scan's; and the
// window painted before the book loads never closes on a book not yet read.
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QTimer>
#include <random>

namespace {

// Link k of the book: its three texts tell which link they belong to. Some
// names share their beginning, some hold letters read as two.
std::string NameOf(int k) {
    static const char* const starts[] = {"Le Monde ",
                                         "\xC6sop ",
                                         "oeuvre ",
                                         "Stra\xDF"
                                         "e ",
                                         "la ",
                                         "LA "};
    return starts[k % 6] + std::to_string(k % 997) + " #" + std::to_string(k);
}
std::string UrlOf(int k) {
    return "http://lien" + std::to_string(k) + ".example";
}
std::string DescriptionOf(int k) {
    return "description " + std::to_string(k);
}

// The link number a name ends with.
int LinkOf(std::string_view name) {
    return std::stoi(std::string(name.substr(name.rfind('#') + 1)));
}

class BigBookTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::string book;
        for (int k = 0; k < Links; ++k) {
            book += NameOf(k) + "\r\n" + UrlOf(k) + "\r\n" + DescriptionOf(k) + "\r\n";
        }
        WriteFileBytes(DataFile(), book);
        Start();
    }
    void ExpectListsInStep() {
        ASSERT_EQ(Urls().Count(), Count());
        ASSERT_EQ(Descriptions().Count(), Count());
        for (int i = 0; i < Count(); ++i) {
            const int k = LinkOf(ListNom().Items().Get(i));
            ASSERT_EQ(Urls().Get(i), UrlOf(k)) << i;
            ASSERT_EQ(Descriptions().Get(i), DescriptionOf(k)) << i;
        }
    }
    // Types a text; the selection and the labels are those of the plain
    // scan's answer.
    void Search(const std::string& text) {
        W<QLineEdit>("EditCherche")->setText(ToQString(text));
        const int expected = ScanFirstBeginningWith(text, ListNom().Items(), Count());
        ASSERT_EQ(ListNom().ItemIndex(), expected) << text;
        ASSERT_EQ(UrlLabel(), expected == -1 ? "" : std::string(Urls().Get(expected)));
    }
    static constexpr int Links = 20000;
};

TEST_F(BigBookTest, DeletesAddsAndSearchesKeepTheListsInStep) {
    std::mt19937 random(3);
    int next = Links;
    for (int step = 0; step < 300; ++step) {
        const int k = static_cast<int>(random() % next);
        switch (step % 3) {
        case 0: { // the beginning of some name, in other letters' case
            std::string text = NameOf(k).substr(0, 1 + random() % 12);
            if (random() % 2) {
                text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            }
            Search(text);
            break;
        }
        case 1:
            ListNom().SetItemIndex(static_cast<int>(random() % Count()));
            Choose("EffaerleLienSelectionn1");
            ASSERT_EQ(ListNom().ItemIndex(), -1);
            break;
        default:
            W<QLineEdit>("EditAjouterNom")->setText(ToQString(NameOf(next)));
            W<QLineEdit>("EditAjouterUrl")->setText(ToQString(UrlOf(next)));
            W<QLineEdit>("EditAjouterDescription")->setText(ToQString(DescriptionOf(next)));
            Press(W("EncartaButton2"));
            ++next;
            break;
        }
        if (step % 50 == 49) {
            ExpectListsInStep();
        }
    }
    ASSERT_EQ(Count(), Links);
    Search(NameOf(next - 1)); // the last one added
    EXPECT_EQ(ListNom().ItemIndex(), Count() - 1);
    Search("oeuvre 5");
    Search("\x9C"); // œ: "oeuvre" names have two bytes where it has one
    Search("zzz");

    // What is saved reads back as the same book.
    Choose("Sauvermesliensactuel1");
    std::vector<std::string> names;
    for (int i = 0; i < Count(); ++i) {
        names.emplace_back(ListNom().Items().Get(i));
    }
    Restart();
    ASSERT_EQ(Count(), Links);
    for (int i = 0; i < Count(); i += 101) {
        EXPECT_EQ(Name(i), names[static_cast<std::size_t>(i)]);
    }
    ExpectListsInStep();
}

// Records every call as the tests' services do, and shows the window as the
// real stay-on-top call does.
class ShowingServices : public IPlatformServices {
public:
    explicit ShowingServices(RecordingServices& recording) : recording_(recording) {
        SetServices(this);
    }
    ~ShowingServices() override { SetServices(&recording_); }
    int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                UINT type) override {
        return recording_.ShowBox(owner, text, caption, type);
    }
    void MessageBeep(UINT type) override { recording_.MessageBeep(type); }
    void Sleep(DWORD milliseconds) override { recording_.Sleep(milliseconds); }
    bool OpenInShell(HWND owner, const std::string& verb, const std::string& file,
                     int show) override {
        return recording_.OpenInShell(owner, verb, file, show);
    }
    void SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) override {
        recording_.SetWindowPos(window, after, x, y, cx, cy, flags);
        if (flags & SWP_SHOWWINDOW) {
            ToWidget(window)->show();
        }
    }

private:
    RecordingServices& recording_;
};

// The window shown by the stay-on-top component is painted before the book
// loads, which lets the window system's events through. A close asked for
// then is answered after start-up, on the book read: with saving on
// quitting, the file is written whole, not emptied.
TEST_F(MainFormTest, ACloseBeforeTheBookIsReadWaitsForIt) {
    const std::string book = Crlf({"Alpha", "http://alpha.example", "premier"});
    WriteFileBytes(DataFile(), book);
    WriteReg("\"SauveToujours\"=\"1\"\r\n");
    ShowingServices showing(services);
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<TMainForm*>(ControlOf(window))) {
                asked = true;
                window->close();
            }
        }
    });
    Start();
    ASSERT_TRUE(asked) << "the close came while the window was painted before the load";
    EXPECT_EQ(ReadFileBytes(DataFile()), book);
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(Window()->isVisible());

    QApplication::processEvents(); // the close, now
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(ReadFileBytes(DataFile()), book);
    EXPECT_EQ(services.beeps.size(), 1u) << "saved on quitting";
}

// A large book's first names are in the list when the window is painted
// before the book is read, the list scrolling as for the whole book; once
// read, the list is the book's. A close asked for meanwhile saves the book
// read, not the names shown.
TEST_F(MainFormTest, ALargeBooksFirstNamesShowBeforeItIsRead) {
    constexpr int links = 40000; // over 2 MiB
    std::string book;
    for (int k = 0; k < links; ++k) {
        book += "Nom du lien num\xE9ro " + std::to_string(1000000 + k) +
                "\r\nhttps://exemple.fr/lien\r\nUne description\r\n";
    }
    WriteFileBytes(DataFile(), book);
    WriteReg("\"SauveToujours\"=\"1\"\r\n");
    ShowingServices showing(services);
    struct Seen {
        bool preview = false;
        int rows = 0;
        int items = -1;
        QString first;
    } seen;
    QTimer::singleShot(0, [&seen] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* form = dynamic_cast<TMainForm*>(ControlOf(window))) {
                auto& list = dynamic_cast<TListBox&>(*form->FindComponent("ListNom"));
                const QAbstractItemModel* model = WidgetOf<ListBoxView>(list)->model();
                seen = {list.ShowingPreview(), model->rowCount(), list.Items().Count(),
                        model->index(0, 0).data().toString()};
                window->close(); // answered once the book is read, not on the preview
            }
        }
    });
    Start();
    EXPECT_TRUE(seen.preview);
    EXPECT_EQ(seen.items, 0) << "the book is not read yet";
    EXPECT_EQ(seen.first, QStringLiteral("Nom du lien numéro 1000000"));
    EXPECT_NEAR(seen.rows, links, links / 20);

    EXPECT_FALSE(ListNom().ShowingPreview());
    ASSERT_EQ(Count(), links);
    EXPECT_EQ(ListView()->model()->rowCount(), links);
    EXPECT_EQ(Name(links - 1), "Nom du lien num\xE9ro " + std::to_string(1000000 + links - 1));

    QApplication::processEvents(); // the close, saving on quitting
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(ReadFileBytes(DataFile()), book);
}

} // namespace
