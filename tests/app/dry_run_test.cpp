#include "app/dry_run.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Straight after a load the user has changed nothing, so a save writes nothing: the dry run
// prints no difference and leaves every file as it was, whatever the folder holds.
TEST(DryRun, PrintsWhatSaveWouldWriteAndWritesNothing) {
    const struct {
        const char* name;
        std::string config;
        int status;
        std::string errorPart;
    } cases[] = {
        {"a classic config", "name \"P\"\nmp_c4timer \"35\"\n", 0, ""},
        {"today's config", "unbindall\r\nrate \"25000\"\r\nexec userconfig.cfg\r\n", 0, ""},
        {"a value that is no number", "mp_roundtime \"long\"\n", 0, "mp_roundtime \"long\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        dir.write("config.cfg", c.config);
        std::string diff, errors;
        EXPECT_EQ(dryRunSave(dir.file("config.cfg"), diff, errors), c.status);
        EXPECT_EQ(diff, "");
        EXPECT_EQ(dir.read("config.cfg"), c.config);
        for (const char* other : {"autoexec.cfg", "userconfig.cfg"})
            EXPECT_FALSE(std::filesystem::exists(toPath(dir.file(other)))) << other;
        if (c.errorPart.empty()) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.errorPart), std::string::npos) << errors;
        }
    }
}

}  // namespace
}  // namespace zephlin
