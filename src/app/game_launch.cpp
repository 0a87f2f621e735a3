#include "app/game_launch.h"

namespace zephlin {

LaunchPlan planGameLaunch(const std::string& gameDir,
                          const std::function<bool(const std::string&)>& fileExists) {
    const std::string install =
        gameDir.size() < 8 ? gameDir : gameDir.substr(0, gameDir.size() - 8);
    if (fileExists(install + "hl.exe")) {
        return {install + "hl.exe", {"-game", "cstrike", "-console"}, {}};
    }
    if (fileExists(install + "cs.exe"))
        return {install + "cs.exe", {"-console"}, {}};
    const std::string steamAddress = "steam://run/10//-console/";
#ifdef _WIN32
    return {{}, {}, steamAddress};
#else
    return {"steam", {"-applaunch", "10", "-console"}, steamAddress};
#endif
}

std::string updatePageAddress(const std::string& webSite) {
    return webSite + "/update.php?name=Zephlin&version=10";
}

}  // namespace zephlin
