#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Opens an address in the system's browser or store. Links can come from remote settings, so
// only addresses with a scheme from a fixed list go to the system, never through a shell.
class UrlOpener {
public:
    // What hands an accepted address to the system; answers whether it was handed over.
    using SystemOpener = std::function<bool(const std::string& url)>;

    static constexpr std::array<std::string_view, 4> AllowedSchemes = {"https", "http", "market",
                                                                       "itms-apps"};

    // False (with a log line naming only the scheme) when the address is refused or the system
    // could not be asked.
    static bool OpenUrl(std::string_view url);

    // A scheme from the list (in any case), nothing but printable ASCII without blanks, and a
    // host after "//" for the web schemes.
    static bool IsAllowed(std::string_view url);

    // Tests record the addresses instead of opening them; an empty opener restores the system's.
    static void SetSystemOpener(SystemOpener opener);

    // The desktop's way: xdg-open started with an argument vector (no shell), reaped in the
    // background.
    static bool OpenWithXdgOpen(const std::string& url);

private:
    static SystemOpener& opener();
};
