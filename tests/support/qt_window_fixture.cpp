#include "support/qt_window_fixture.h"

#include <QDialog>
#include <filesystem>

#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin::test {

WindowFixture::WindowFixture(const std::string& sample) {
    fs::create_directories(dir.path() / "game");
    fs::copy(fs::path(ZEPHLIN_SOURCE_DIR) / "examples" / sample, dir.path() / "game" / "cstrike",
             fs::copy_options::recursive);
    writeSetting(store, "zep_path", dir.file("program"));
    writeSetting(store, "dir", gameDir());
    writeSetting(store, "file", "config.cfg");
    writeSetting(store, "backup", "1");
    // No game of the machine's own shows up in a test.
    session.gameRunning.setFinder([] { return std::nullopt; });
}

std::string WindowFixture::gameDir() const {
    return fromPath(dir.path() / "game" / "cstrike") + separator();
}

std::string WindowFixture::gameFile(const std::string& relative) const {
    return gameDir() + relative;
}

std::string WindowFixture::readGameFile(const std::string& relative) const {
    return dir.read("game/cstrike/" + relative);
}

bool WindowFixture::start() {
    window = std::make_unique<MainWindow>(session);
    window->setLaunchStarter([this](const LaunchPlan& plan) {
        launches.push_back(plan);
        return launchStarts;
    });
    window->setUrlOpener([this](const QString& url) { openedUrls.push_back(url); });
    window->setModalRunner([this](QDialog& d) {
        modalDialogs.push_back(d.objectName());
        if (answerModal)
            answerModal(d);
    });
    if (claimGameFolder)
        window->setGameFolderClaim(claimGameFolder);
    if (!window->startUp())
        return false;
    window->show();
    return true;
}

}  // namespace zephlin::test
