// The catalogue that ships in data/data/ (data/ is the program directory) must load in the browser:
// every category has a file that reads, a slot of its own, and a preview of exactly the declared
// size for each skin.
#include <gtest/gtest.h>

#include <set>

#include "skins/skin_catalogue.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Width and height from a JPEG's start-of-frame marker; false when there is none.
bool jpegSize(const std::string& bytes, int& width, int& height) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (byte(i) != 0xFF)
            return false;
        const unsigned marker = byte(i + 1);
        const size_t length = (size_t(byte(i + 2)) << 8) | byte(i + 3);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            height = (byte(i + 5) << 8) | byte(i + 6);
            width = (byte(i + 7) << 8) | byte(i + 8);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

TEST(SampleCatalogue, EveryCategoryLoadsWithPreviewsOfTheDeclaredSize) {
    // The shipped files are the program directory's content.
    const GamePaths program{std::string(ZEPHLIN_SOURCE_DIR) + "/data", "", ""};
    std::set<int> slots;
    for (const SkinChooser& chooser : skinChoosers())
        for (const SkinCategory& category : chooser.positions) {
            if (category.isHeading())
                continue;
            SCOPED_TRACE(category.folder);
            std::string bytes;
            Message error;
            ASSERT_TRUE(readFileBytes(categoryFilePath(program, category.folder), bytes, &error))
                << error;
            CategoryFile file;
            ASSERT_TRUE(parseCategoryFile(bytes, file, error)) << error;
            EXPECT_GE(file.count, 1);
            EXPECT_TRUE(slots.insert(file.slot).second) << "slot " << file.slot << " shared";
            for (int i = 1; i <= file.count; ++i) {
                SCOPED_TRACE(i);
                std::string picture;
                ASSERT_TRUE(readFileBytes(previewPath(program, category.folder, i), picture));
                int width = 0, height = 0;
                ASSERT_TRUE(jpegSize(picture, width, height));
                EXPECT_EQ(width, file.width);
                EXPECT_EQ(height, file.height);
            }
            EXPECT_FALSE(fileExists(previewPath(program, category.folder, file.count + 1)));
        }
    EXPECT_EQ(slots.size(), 39u);
}

}  // namespace
}  // namespace zephlin
