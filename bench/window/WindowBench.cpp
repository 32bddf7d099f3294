// Times the main window's handlers over large books, offscreen, each against
// the physical cost of the same work on plain arrays, and prints Markdown
// tables.
//
//   window_bench [links...]   (default: 10000 100000 1000000 5000000)
//
// - after the load: the first keystroke (the whole last name set in the
//   search field), answered by the scan while the index is not built; then
//   the message loop run until the index is ready, and its longest turn (what
//   a keystroke may wait for);
// - keystroke: the search field's text set to the whole last name, or to a
//   text no name begins with, then the events that follow (the whole
//   EditChercheChange: search, labels, selection, scrolling, repaint); the
//   baseline is a byte scan (memcmp of the prefix) of the same names;
// - delete: a link in the middle selected, then the context menu's delete
//   and the events that follow (the list's layout and repaint, the labels);
//   the baseline erases the same index from three arrays of views as long as
//   the lists;
// - add: the Add page's fields filled, then "Ajouter" pressed and the
//   events that follow; the baseline appends to three such arrays.
#include "Cherche_Dans_ListBox/AttachedIndex.h"
#include "common/BenchBook.h"
#include "common/Rounds.h"
#include "platform/gui/Application.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Menus.h"
#include "platform/gui/TGraphicControl.h"
#include "platform/gui/qt/QtPeer.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

int ByteScan(const TStrings& names, std::string_view text) {
    const int count = names.Count();
    for (int i = 0; i < count; ++i) {
        const std::string_view name = names.Get(i);
        if (name.size() >= text.size() && std::memcmp(name.data(), text.data(), text.size()) == 0) {
            return i;
        }
    }
    return -1;
}

// Three arrays of views the size of the lists: what any list that keeps its
// items in order moves when one goes or comes.
struct PlainLists {
    std::vector<std::string_view> nom, url, description;
    explicit PlainLists(const TLinkBook& book) {
        for (int i = 0; i < book.ListNom.Count(); ++i) {
            nom.push_back(book.ListNom.Get(i));
            url.push_back(book.ListUrl.Get(i));
            description.push_back(book.ListDescription.Get(i));
        }
    }
    void Erase(int i) {
        for (auto* list : {&nom, &url, &description}) {
            list->erase(list->begin() + i);
        }
    }
    void Append(std::string_view text) {
        for (auto* list : {&nom, &url, &description}) {
            list->push_back(text);
        }
    }
};

volatile int sink; // keeps the baselines' results alive

void Measure(int links) {
    WriteFileBytes(TestHome() + "/dodev.dat", MakeBookText(links));
    RecordingServices services;
    TMainForm form;
    MainForm = &form;
    Application().MainForm = &form;
    form.ShowWindow();
    auto component = [&form](const char* name) { return form.FindComponent(name); };
    auto widget = [&component](const char* name) {
        return WidgetOf(dynamic_cast<TControl&>(*component(name)));
    };
    auto* search = static_cast<QLineEdit*>(widget("EditCherche"));
    auto& list = dynamic_cast<TListBox&>(*component("ListNom"));
    TLinkBook& book = form.Book();
    const AttachedIndex* index = AttachedIndex::Of(list.Items());
    if (book.ListNom.Count() != links || !index) {
        std::fprintf(stderr, "the book did not load\n");
        std::exit(1);
    }
    const int rounds = links >= 5'000'000 ? 9 : links >= 1'000'000 ? 11 : 21;

    const std::string last(book.ListNom.Get(links - 1));
    const QString lastText = QString::fromLatin1(last.data(), static_cast<qsizetype>(last.size()));
    // The first keystroke, before the index: the scan answers.
    const bool before = index->Building();
    const double firstKey = TimeMs([&] { search->setText(lastText); });
    if (!before || list.ItemIndex() != links - 1) {
        std::fprintf(stderr, "the first keystroke did not find the last name\n");
        std::exit(1);
    }
    search->clear();
    double indexReady = 0;
    double longestTurn = 0;
    while (index->Building()) {
        const double turn = TimeMs([] { QApplication::processEvents(); });
        indexReady += turn;
        longestTurn = std::max(longestTurn, turn);
    }
    const QString noneText = QString::fromLatin1(NoNameBeginsWith);
    Timed lastKey{[&] { search->clear(); },
                  [&] {
                      search->setText(lastText);
                      QApplication::processEvents();
                  },
                  [&] {
                      if (list.ItemIndex() == -1) {
                          std::fprintf(stderr, "the last name was not found\n");
                          std::exit(1);
                      }
                  }};
    Timed scanLast{{}, [&] { sink = ByteScan(book.ListNom, last); }, {}};
    Timed noneKey{[&] { search->clear(); },
                  [&] {
                      search->setText(noneText);
                      QApplication::processEvents();
                  },
                  {}};
    Timed scanNone{{}, [&] { sink = ByteScan(book.ListNom, NoNameBeginsWith); }, {}};
    RunRounds(rounds, {&lastKey, &scanLast, &noneKey, &scanNone});

    PlainLists plain(book);
    const int middle = links / 2;
    static_cast<QLineEdit*>(widget("EditAjouterNom"))
        ->setText(QStringLiteral("Ajouté pour la mesure"));
    static_cast<QLineEdit*>(widget("EditAjouterUrl"))
        ->setText(QStringLiteral("http://mesure.example/ajout"));
    static_cast<QLineEdit*>(widget("EditAjouterDescription"))
        ->setText(QStringLiteral("Un lien de plus"));
    auto& remove = dynamic_cast<TMenuItem&>(*component("EffaerleLienSelectionn1"));
    auto& add = dynamic_cast<TGraphicControl&>(*component("EncartaButton2"));
    Timed deleteOp{[&] {
                       list.SetItemIndex(middle);
                       QApplication::processEvents();
                   },
                   [&] {
                       remove.Click();
                       QApplication::processEvents();
                   },
                   {}};
    Timed eraseOp{{}, [&] { plain.Erase(middle); }, {}};
    Timed addOp{{},
                [&] {
                    add.NotifyMouseDown(mbLeft, {ssLeft}, 5, 5);
                    add.NotifyMouseUp(mbLeft, {}, 5, 5, true);
                    QApplication::processEvents();
                },
                [&] { services.Clear(); }};
    Timed appendOp{{}, [&] { plain.Append("Ajout\xE9 pour la mesure"); }, {}};
    RunRounds(rounds, {&deleteOp, &eraseOp, &addOp, &appendOp});
    if (book.ListNom.Count() != links || book.ListUrl.Count() != links) {
        std::fprintf(stderr, "delete and add lost the lists' step\n");
        std::exit(1);
    }

    std::printf(
        "| %d | %.2f | %.0f | %.1f | %.1f | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s "
        "| %s |\n",
        links, firstKey, indexReady, longestTurn,
        static_cast<double>(index ? index->IndexBytes() : 0) / links,
        MinMedian(lastKey.samples).c_str(), MinMedian(scanLast.samples).c_str(),
        RatioMinMedian(lastKey.samples, scanLast.samples).c_str(),
        MinMedian(noneKey.samples).c_str(), MinMedian(scanNone.samples).c_str(),
        RatioMinMedian(noneKey.samples, scanNone.samples).c_str(),
        MinMedian(deleteOp.samples, 3).c_str(), MinMedian(eraseOp.samples, 3).c_str(),
        RatioMinMedian(deleteOp.samples, eraseOp.samples).c_str(),
        MinMedian(addOp.samples, 3).c_str(), MinMedian(appendOp.samples, 3).c_str(),
        RatioMinMedian(addOp.samples, appendOp.samples).c_str());
    std::fflush(stdout);
    Application().MainForm = nullptr;
    MainForm = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestHome();
    QApplication app(argc, argv);
    Application().Title = "Dodev_Kyo   par   Zorlaque";

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {10'000, 100'000, 1'000'000, 5'000'000};
    }
    std::printf("Load average at the start: %s\n\n", LoadAverage().c_str());
    std::printf("Times in ms as min / median of the rounds; ratios per round, min / median.\n\n");
    std::printf("| links | first keystroke, before the index | index ready after | longest turn "
                "of the loop | index bytes per name | keystroke, last name | "
                "byte scan, last | ratio | keystroke, no match "
                "| byte scan, none | ratio | delete | erase from 3 arrays | ratio | add | append "
                "to 3 arrays | ratio |\n");
    std::printf(
        "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int links : sizes) {
        Measure(links);
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());
    return 0;
}
