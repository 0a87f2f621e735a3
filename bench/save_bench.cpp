// Save CFG's config write (load, the client and server options' changes, save with its flush to
// disk) against a plain read of the file and a write of the same bytes through a temporary file
// with fsync and rename, at three sizes of config.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "base/config_buffer.h"
#include "config/option_table.h"
#include "config/option_writer.h"
#include "harness.h"
#include "sample_config.h"
#include "util/file_io.h"

using namespace zephlin;
using namespace zephlin::bench;

namespace {

void plainReadAndDurableWrite(const std::string& path) {
    std::string bytes;
    const int in = open(path.c_str(), O_RDONLY);
    char chunk[65536];
    ssize_t n;
    while ((n = read(in, chunk, sizeof chunk)) > 0) bytes.append(chunk, size_t(n));
    close(in);
    const std::string temp = path + ".tmp";
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (out < 0 || write(out, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
        fsync(out) != 0 || close(out) != 0 || rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("baseline write failed");
}

}  // namespace

int main() {
    ScratchDir scratch("save");
    for (const int lines : {300, 10000, 100000}) {
        const std::string config = sampleConfig(lines);
        writeFile(scratch.path() + "/config.cfg", config);
        GamePaths paths{"", scratch.path() + "/", "config.cfg"};
        ConfigBuffer buffer(paths);
        buffer.setSaveFailureHandler(
            [](const Message& m) { throw std::runtime_error(Texts()(m)); });
        OptionModel model;
        model.setText(optionSpec(kPlayerName).boxes.front().name, "Player");
        const auto save = [&] {
            if (!saveOptions(model, buffer))
                throw std::runtime_error("save failed");
        };
        save();  // the options' lines are in the file from now on, as after any first save
        std::string saved;
        readFileBytes(scratch.path() + "/config.cfg", saved);
        writeFile(scratch.path() + "/baseline.cfg", saved);  // the same bytes for both
        char measure[64];
        std::snprintf(measure, sizeof measure, "Save CFG, %d-line config", lines);
        compare(
            measure, "ms", lines > 10000 ? 11 : 31, {Goal::RatioAtMost, 2.0},
            [&] { return millisecondsOf(save); },
            [&] {
                return millisecondsOf(
                    [&] { plainReadAndDurableWrite(scratch.path() + "/baseline.cfg"); });
            });
    }
    return 0;
}
