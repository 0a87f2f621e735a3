/*
 * Decides how to start the game and words the failure, but starts nothing itself. planGameLaunch
 * receives the file test as a function, so it can run without a real game folder;
 * launchFailureMessage later works out from the plan alone which attempts to list.
 */
#include "app/game_launch.h"

#include "app/app_texts.h"
#include "base/base_texts.h"

namespace zephlin {

LaunchPlan planGameLaunch(const std::string& gameDir,
                          const std::function<bool(const std::string&)>& fileExists) {
    // "/games/hl/cstrike/" gives "/games/hl/". A shorter text is kept whole, since size() - 8
    // would wrap around to a huge number.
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

namespace {

std::string commandText(const LaunchPlan& plan) {
    std::string text = plan.program;
    for (const std::string& a : plan.arguments) text += " " + a;
    return text;
}

}  // namespace

Message launchFailureMessage(const std::string& gameDir, const LaunchPlan& plan) {
    const std::string install =
        gameDir.size() < 8 ? gameDir : gameDir.substr(0, gameDir.size() - 8);
    Message text(texts::kLaunchFailed);
    // Each call wraps the message so far as the lead of a new one, so the lines come out in the
    // order of the calls.
    const auto tried = [&text](const Message& line) {
        text = Message(texts::kLeadAndDetail, {text, line});
    };
    // Tells the game's own program from Steam by its path: "/games/hl/hl.exe" begins with
    // "/games/hl/" and goes on after it, while "steam" does not.
    const bool gameProgram = !plan.program.empty() && plan.program.rfind(install, 0) == 0 &&
                             plan.program.size() > install.size();
    if (gameProgram) {
        tried(Message(texts::kLaunchTriedStart, {commandText(plan)}));
    } else {
        tried(Message(texts::kLaunchTriedFind, {install}));
        if (!plan.program.empty())
            tried(Message(texts::kLaunchTriedSteam, {commandText(plan)}));
        if (!plan.url.empty())
            tried(Message(texts::kLaunchTriedOpen, {plan.url}));
    }
    return Message(texts::kParagraphs, {text, Message(texts::kLaunchCheck)});
}

std::string updatePageAddress(const std::string& webSite) {
    return webSite + "/update.php?name=Zephlin&version=10";
}

}  // namespace zephlin
