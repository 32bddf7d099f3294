/*
 * Turns the argument strings into a CommandLine: a command, its arguments and, if given, the path
 * of the link file. One pass sorts options from positional arguments; the first positional is then
 * looked up in a table that also bounds how many may follow it. Input that does not fit is thrown
 * as EUsage, with a message in French for the user.
 */
#include "Arguments.h"

#include <string_view>

namespace {

// Both bounds are inclusive and count what follows the command name: "add" with 2 and 3 takes a
// name, a URL and at most one description.
struct CommandForm {
    std::string_view name;
    Command command;
    std::size_t minArguments;
    std::size_t maxArguments;
};

constexpr CommandForm Commands[] = {
    {"list", Command::List, 0, 0},     {"search", Command::Search, 1, 1},
    {"add", Command::Add, 2, 3},       {"delete", Command::Delete, 1, 1},
    {"import", Command::Import, 1, 1}, {"export", Command::Export, 1, 1},
};

// Exact, case-sensitive match, so "List" is unknown. The reference points into the constant table
// and outlives the call.
const CommandForm& FindCommand(const std::string& name) {
    for (const CommandForm& form : Commands) {
        if (form.name == name) {
            return form;
        }
    }
    throw EUsage("commande inconnue : " + name);
}

} // namespace

const char* const HelpText =
    "Usage : dodev-kyo [--file CHEMIN] COMMANDE [ARGUMENTS]\n"
    "\n"
    "Travaille sur le fichier de liens de Dodev_Kyo : celui que nomment ses\n"
    "réglages, sinon ~/dodev.dat, ou CHEMIN avec --file.\n"
    "\n"
    "Commandes :\n"
    "  list                       chaque lien : nom, URL et description,\n"
    "                             séparés par des tabulations\n"
    "  search TEXTE               les liens dont le nom commence par TEXTE\n"
    "                             (majuscules et minuscules confondues), même format\n"
    "  add NOM URL [DESCRIPTION]  ajoute un lien, son URL complétée comme sur la\n"
    "                             page Ajouter (http:// devant www.exemple.fr)\n"
    "  delete NOM                 supprime le premier lien de ce nom\n"
    "  import FICHIER             ajoute les favoris d'un navigateur (fichier HTML\n"
    "                             de favoris) dont l'URL n'est pas déjà là\n"
    "  export FICHIER             écrit les liens en fichier de favoris HTML, que\n"
    "                             les navigateurs importent (- : sortie standard)\n"
    "\n"
    "Options :\n"
    "  --file CHEMIN              le fichier de liens à utiliser\n"
    "  --help                     cette aide\n"
    "  --version                  la version\n"
    "  --                         la suite n'est faite que d'arguments\n"
    "\n"
    "Code de sortie : 0 réussite, 1 échec (message sur la sortie d'erreur),\n"
    "2 ligne de commande incorrecte.\n";

CommandLine ParseArguments(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> positional;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The size test comes before argument[0], so an empty string is never indexed and counts
        // as positional. After "--", even "--file" lands here.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument); // "-" alone is an argument
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--file" || argument.starts_with("--file=")) {
            std::string path;
            if (argument == "--file") {
                if (i + 1 == arguments.size()) {
                    throw EUsage("l'option --file demande un chemin");
                }
                // Takes the next argument whatever it looks like: "--file --help" makes "--help"
                // the path.
                path = arguments[++i];
            } else {
                // Skips the 7 characters of "--file=", so "--file=a.dat" gives "a.dat" and
                // "--file=" an empty path, refused below.
                path = argument.substr(7);
            }
            if (path.empty()) {
                throw EUsage("l'option --file demande un chemin");
            }
            if (line.file) {
                throw EUsage("l'option --file est donnée deux fois");
            }
            line.file = path;
        } else {
            throw EUsage("option inconnue : " + argument);
        }
    }
    // Help wins over version, and both return before the command is checked, so "--help nonsense"
    // succeeds. Option errors were already thrown in the loop: "--help --nonsense" still fails.
    if (help) {
        line.command = Command::Help;
        return line;
    }
    if (version) {
        line.command = Command::Version;
        return line;
    }
    if (positional.empty()) {
        throw EUsage("commande manquante");
    }
    const CommandForm& form = FindCommand(positional.front());
    // Leaves only the command's own arguments to count: "add N" leaves 1, below the minimum of 2,
    // and throws.
    positional.erase(positional.begin());
    if (positional.size() < form.minArguments || positional.size() > form.maxArguments) {
        throw EUsage("nombre d'arguments incorrect pour " + std::string(form.name));
    }
    line.command = form.command;
    line.arguments = std::move(positional);
    return line;
}
