// The report of an archive whose 10,000 entries are all refused (each would be written outside the
// game folder), from the end of the installation to the report on screen. The baseline shows the
// same lines in a plain list widget.
#include <zip.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "base/qt_dialogs.h"
#include "harness.h"
#include "skins/zip_archive.h"
#include "skins/zip_installer.h"

using namespace zephlin;
using namespace zephlin::bench;

namespace {

constexpr int kEntries = 10000;

void writeRefusedArchive(const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    static const char bytes[] = "x";
    for (int i = 0; i < kEntries; ++i) {
        zip_source_t* source = zip_source_buffer(archive, bytes, 1, 0);
        const std::string name = "../escaped/models/v_skin" + std::to_string(i) + ".mdl";
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
}

// Milliseconds from now until the modal window that show() opens has painted; it is then closed.
double untilShown(const std::function<void()>& show) {
    const auto start = std::chrono::steady_clock::now();
    double shown = -1;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        window->repaint();
        shown = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        window->close();
    });
    show();
    if (shown < 0)
        throw std::runtime_error("the window was not shown");
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScratchDir scratch("install-report");
    const std::string archive = scratch.path() + "/refused.zep";
    const std::string game = scratch.path() + "/game/";
    std::filesystem::create_directories(game);
    writeRefusedArchive(archive);
    const UnpackResult result = runInstall(planInstall(archive, game));
    if (!result.ok() || result.unsafe.size() != size_t(kEntries))
        throw std::runtime_error("the archive was not refused entry by entry");

    QtDialogs dialogs;
    const auto program = [&] { return untilShown([&] { dialogs.report(unpackReport(result)); }); };
    const auto baseline = [&] {
        return untilShown([&] {
            QDialog dialog;
            auto* list = new QListWidget(&dialog);
            for (const std::string& name : result.unsafe)
                list->addItem(QString::fromStdString(name));
            dialog.resize(640, 420);
            list->resize(dialog.size());
            dialog.exec();
        });
    };
    compare("install report, 10,000 refused entries, on screen", "ms", 7, {Goal::ValueBelow, 100},
            program, baseline);
    return 0;
}
