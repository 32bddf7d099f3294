/*
 * Passes an address to the shell, at once or after a question, and reports a launch that failed.
 */
#include "OpenAddress.h"

#include "linkbook/UrlScheme.h"
#include "platform/core/Services.h"

namespace {
constexpr const char* Caption = "Ouvrir le lien";
}

void OpenAddress(HWND owner, const std::string& address, const std::string& verb, int showCommand) {
    // The box appears only when OpensWithoutAsking refuses. MB_DEFBUTTON2 makes "Non" the default,
    // and any answer but yes opens nothing.
    if (!OpensWithoutAsking(address) &&
        MessageBoxA(owner,
                    "Ce lien n'est pas une adresse web :\r\r" + address +
                        "\r\rL'ouvrir quand m\xEAme ?",
                    Caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    if (!ShellExecuteA(nullptr, verb, address, "", "", showCommand)) {
        ShowCannotOpen(owner, address);
    }
}

void ShowCannotOpen(HWND owner, const std::string& address) {
    MessageBoxA(owner,
                "Aucun programme ne peut ouvrir ce lien :\r\r" + address +
                    "\r\rInstallez un navigateur (et xdg-utils) puis r\xE9"
                    "essayez.",
                Caption, MB_OK | MB_ICONERROR);
}
