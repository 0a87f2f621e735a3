// Installing a 25 MB skin archive (stored and deflated entries) into a game folder that already
// holds its files, against `unzip -o -q` of the same archive. The installer makes every file
// durable, so the fair baseline is unzip followed by `sync` of the files it wrote; bare unzip is
// shown beside it.
#include <zip.h>

#include <filesystem>
#include <random>

#include "skin_file_bench_support.h"
#include "skins/zip_archive.h"
#include "skins/zip_installer.h"

namespace {

namespace fs = std::filesystem;

struct SkinArchive {
    fs::path dir;
    fs::path archive;
    fs::path game;
    fs::path unzipped;
    std::vector<std::string> names;

    SkinArchive() {
        dir = fs::temp_directory_path() / "zephlin-bench-install";
        fs::remove_all(dir);
        fs::create_directories(dir);
        archive = dir / "skin.zep";
        game = dir / "game";
        unzipped = dir / "unzipped";
        fs::create_directories(game);
        fs::create_directories(unzipped);
        int code = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        std::mt19937 random(7);
        static std::vector<std::string> data;  // libzip reads the buffers when it closes
        data.clear();
        // 40 models of ~640 KB: half stored (already compressed, like pictures), half deflated.
        for (int i = 0; i < 40; ++i) {
            std::string bytes(640 * 1024, '\0');
            if (i % 2 == 0) {
                for (char& c : bytes) c = char(random());
            } else {
                for (size_t k = 0; k < bytes.size(); ++k)
                    bytes[k] = char((k / 64 + i) % 23 == 0 ? random() : 'a' + k % 7);
            }
            data.push_back(std::move(bytes));
            const std::string name =
                (i < 30 ? "models/v_skin" : "models/player/skin/skin") + std::to_string(i) + ".mdl";
            names.push_back(name);
            zip_source_t* src = zip_source_buffer(z, data.back().data(), data.back().size(), 0);
            const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(z, zip_uint64_t(index),
                                     i % 2 == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        }
        zip_close(z);
    }
    ~SkinArchive() { fs::remove_all(dir); }

    std::vector<std::string> syncArgs(const fs::path& root) const {
        std::vector<std::string> args{"sync"};
        for (const auto& n : names) args.push_back((root / n).string());
        return args;
    }
};

void BM_InstallSkinArchive(benchmark::State& state) {
    SkinArchive a;
    const std::string gameDir = a.game.string() + "/";
    const auto install = [&] {
        zephlin::InstallPlan plan = zephlin::planInstall(a.archive.string(), gameDir);
        if (!plan.ok()) {
            static std::string why;  // the benchmark keeps the pointer
            why = zephlin::Texts()(plan.error);
            state.SkipWithError(why.c_str());
            return;
        }
        const auto result = zephlin::runInstall(plan);  // every existing file replaced
        if (!result.ok() || !result.failed.empty())
            state.SkipWithError("the install failed");
    };
    const auto unzip = [&] {
        zephlin::bench::runCommand(
            {"unzip", "-o", "-q", a.archive.string(), "-d", a.unzipped.string()});
    };
    const auto unzipSync = [&] {
        unzip();
        zephlin::bench::runCommand(a.syncArgs(a.unzipped));
    };
    install();
    unzip();  // both start from a folder that holds the files
    zephlin::bench::compare(state, "install 25 MB skin archive", install,
                            {{"unzip_sync", unzipSync}, {"unzip", unzip}});
}

}  // namespace

BENCHMARK(BM_InstallSkinArchive)->Iterations(9)->Unit(benchmark::kMillisecond);
