// Two writers at once on one book: the command line adds and deletes links
// while the window adds, deletes and saves through its handlers. At the end
// the file holds exactly the links both sides meant to keep: the window's
// merges lose nothing and keep nothing deleted.
// DODEV_LIVE_ROUNDS sets the rounds (a few by default; 200 for a long run).
#include "../cli/CliProcess.h"
#include "MainFormFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

namespace {

int Rounds() {
    const char* rounds = std::getenv("DODEV_LIVE_ROUNDS");
    return rounds ? std::atoi(rounds) : 12;
}

// The names in the file, each with how many times it is there.
std::map<std::string, int> NamesIn(const std::string& bytes) {
    std::map<std::string, int> names;
    std::size_t at = 0;
    for (int line = 0; at < bytes.size(); ++line) {
        const std::size_t end = bytes.find("\r\n", at);
        if (line % 3 == 0) {
            ++names[bytes.substr(at, end - at)];
        }
        at = end + 2;
    }
    return names;
}

TEST_F(MainFormTest, TwoWritersKeepWhatEachMeantToKeep) {
    WriteFileBytes(DataFile(), Crlf({"Base", "http://base.example", ""}));
    Start();
    const int rounds = Rounds();
    std::map<std::string, int> meant{{"Base", 1}};

    // The command line's side, in a thread of its own: adds, and deletes
    // one of its own links now and then.
    std::map<std::string, int> cliMeant;
    std::thread cli([&] {
        std::mt19937 random(7);
        std::vector<std::string> mine;
        for (int i = 0; i < rounds; ++i) {
            const std::string name = std::string("C").append(std::to_string(i));
            if (RunCli({"add", name, "http://" + name + ".example"}, TestHome()).exitCode == 0) {
                ++cliMeant[name];
                mine.push_back(name);
            }
            if (!mine.empty() && random() % 3 == 0) {
                const std::size_t at = random() % mine.size();
                if (RunCli({"delete", mine[at]}, TestHome()).exitCode == 0) {
                    --cliMeant[mine[at]];
                }
                mine.erase(mine.begin() + static_cast<long>(at));
            }
        }
    });

    // The window's side, meanwhile: the Add page's handler, the menu's
    // delete of one of its own links, a save, and the events between.
    std::mt19937 random(11);
    std::vector<std::string> mine;
    for (int i = 0; i < rounds; ++i) {
        const std::string name = "W" + std::to_string(i);
        W<QLineEdit>("EditAjouterNom")->setText(QString::fromStdString(name));
        W<QLineEdit>("EditAjouterUrl")->setText(QString::fromStdString("http://" + name));
        Press(W("EncartaButton2"));
        ++meant[name];
        mine.push_back(name);
        if (random() % 3 == 0) {
            const std::size_t at = random() % mine.size();
            for (int n = 0; n < Count(); ++n) {
                if (Name(n) == mine[at]) {
                    Delete(n);
                    --meant[mine[at]];
                    break;
                }
            }
            mine.erase(mine.begin() + static_cast<long>(at));
        }
        if (i % 2 == 1) {
            Choose("Sauvermesliensactuel1");
        }
        QTest::qWait(20);
    }
    cli.join();
    QTest::qWait(2 * TFileWatcher::QuietMilliseconds);
    Choose("Sauvermesliensactuel1");

    for (const auto& [name, count] : cliMeant) {
        meant[name] += count;
    }
    std::erase_if(meant, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(NamesIn(ReadFileBytes(DataFile())), meant);
    EXPECT_TRUE(services.boxes.size() <= static_cast<std::size_t>(rounds))
        << "only the Add page's confirmations";
    for (const RecordedMessageBox& box : services.boxes) {
        EXPECT_EQ(box.caption, "ok") << box.text;
    }
}

} // namespace
