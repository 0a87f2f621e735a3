/*
 * Checks that pictures are read out of Studio model files, decoded through their palettes into RGB
 * bytes, and that damaged files are refused with the matching reason. Most models are built in
 * memory with known colours for even and odd pixels, then spoiled by overwriting single 32-bit
 * fields, cutting the end or changing random bytes. The remaining tests go through files: a sample
 * model from the source tree, and a model whose pictures lie in a companion file.
 */
#include "skins/studio_texture.h"

#include <random>

#include <gtest/gtest.h>

#include "skins/skins_texts.h"
#include "support/studio_model_writer.h"
#include "support/temp_dir.h"

namespace zephlin {
namespace {

using test::kModelTextureCountAt;
using test::kModelTextureEntrySize;
using test::kModelTextureTableAt;
using test::putInt32;
using test::studioModelWithTextures;
using test::TexturePattern;

// Pixels are three bytes each, row after row without padding. In a picture 6 wide, pixel (5, 2)
// starts at (2 * 6 + 5) * 3 = 51, the last three of 54 bytes. Nothing is checked here, so x and y
// must lie inside the picture.
std::array<std::uint8_t, 3> pixelAt(const ModelTexture& t, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * t.width + x) * 3;
    return {t.rgb[at], t.rgb[at + 1], t.rgb[at + 2]};
}

TEST(StudioTexture, DecodesEveryPictureThroughItsPalette) {
    TexturePattern body{"body.bmp", 6, 3, {1, 2, 3}, {250, 251, 252}};
    TexturePattern head{"head.bmp", 2, 5};
    std::vector<ModelTexture> textures;
    ASSERT_TRUE(readModelTextures(studioModelWithTextures({body, head}), textures));
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].name, "body.bmp");
    EXPECT_EQ(textures[0].width, 6);
    EXPECT_EQ(textures[0].height, 3);
    ASSERT_EQ(textures[0].rgb.size(), 6u * 3 * 3);
    EXPECT_EQ(pixelAt(textures[0], 0, 0), body.even);
    EXPECT_EQ(pixelAt(textures[0], 1, 0), body.odd);
    // This is the last pixel of the picture, as (1, 4) is for the second one, so a decoder that
    // stops early or mixes up width and height is noticed.
    EXPECT_EQ(pixelAt(textures[0], 5, 2), body.odd);
    EXPECT_EQ(textures[1].name, "head.bmp");
    EXPECT_EQ(pixelAt(textures[1], 1, 4), head.odd);
}

// The sample game's models are written the way the game's own files are laid out (bones,
// sequences, meshes before the picture), by the project's model script.
TEST(StudioTexture, ReadsTheSampleGamesModels) {
    std::vector<ModelTexture> textures;
    Message error;
    ASSERT_TRUE(readModelTexturesOfFile(
        std::string(ZEPHLIN_SOURCE_DIR) + "/examples/cstrike/models/p_ak47.mdl", textures, &error))
        << (error ? error.text()->key : "");
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].width, 64);
    EXPECT_EQ(textures[0].height, 64);
    const std::array<std::uint8_t, 3> border{24, 24, 24}, grey{120, 124, 118},
        stripe{196, 198, 190};
    EXPECT_EQ(pixelAt(textures[0], 0, 0), border);
    EXPECT_EQ(pixelAt(textures[0], 2, 2), grey);
    EXPECT_EQ(pixelAt(textures[0], 10, 2), stripe);
}

TEST(StudioTexture, AModelWithoutPicturesTakesThemFromItsCompanionFile) {
    test::TempDir dir;
    // This model is valid but holds no picture, so the reader has to look for vipT.mdl beside
    // vip.mdl. While that file is missing, the reason is that there is no texture, not that the
    // model is damaged.
    const std::string model = dir.write("models/player/vip/vip.mdl", studioModelWithTextures({}));
    std::vector<ModelTexture> textures;
    Message error;
    EXPECT_FALSE(readModelTexturesOfFile(model, textures, &error));
    EXPECT_TRUE(error.is(texts::kModelNoTexture));

    dir.write("models/player/vip/vipT.mdl", studioModelWithTextures({{"vip.bmp"}}));
    ASSERT_TRUE(readModelTexturesOfFile(model, textures, &error));
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].name, "vip.bmp");
}

TEST(StudioTexture, DamagedFilesAreRefusedWithTheirReason) {
    const std::string good = studioModelWithTextures({{"a.bmp", 4, 4}});
    // The table follows the header directly. Within an entry the width lies at byte 68, the height
    // at 72 and the offset of the pixels at 76, after the name.
    const size_t entry = test::kModelHeaderSize;  // the only picture's entry
    struct Case {
        const char* what;
        std::string bytes;
        const Text& reason;
    };
    // Each call changes a fresh copy of the good model, so a case has exactly one fault and its
    // reason is unambiguous.
    auto with = [&](size_t at, std::int32_t value) {
        std::string bytes = good;
        putInt32(bytes, at, value);
        return bytes;
    };
    // Width 4000 is accepted as a size, but 4000 * 4 pixels run past the end of this small file,
    // hence "damaged"; height 100000 is refused as a size. The palette comes last, so dropping one
    // byte already cuts it.
    const Case cases[] = {
        {"empty", "", texts::kModelNotAModel},
        {"a picture file", "\x89PNG\r\n\x1a\n" + std::string(300, '\0'), texts::kModelNotAModel},
        {"cut in the header", good.substr(0, 100), texts::kModelNotAModel},
        {"another version", with(4, 6), texts::kModelVersion},
        {"negative count", with(kModelTextureCountAt, -1), texts::kModelDamaged},
        {"huge count", with(kModelTextureCountAt, 0x7fffffff), texts::kModelDamaged},
        {"table beyond the end", with(kModelTextureTableAt, 0x7ffffff0), texts::kModelDamaged},
        {"negative table", with(kModelTextureTableAt, -80), texts::kModelDamaged},
        {"zero width", with(entry + 68, 0), texts::kModelTextureSize},
        {"giant height", with(entry + 72, 100000), texts::kModelTextureSize},
        {"size past the end", with(entry + 68, 4000), texts::kModelDamaged},
        {"pixels beyond the end", with(entry + 76, 0x7fffff00), texts::kModelDamaged},
        {"palette cut off", good.substr(0, good.size() - 1), texts::kModelDamaged},
    };
    for (const Case& c : cases) {
        // The list starts with one picture, so finding it empty proves that the reader cleared it
        // on failure.
        std::vector<ModelTexture> textures{ModelTexture{}};
        Message error;
        EXPECT_FALSE(readModelTextures(c.bytes, textures, &error)) << c.what;
        EXPECT_TRUE(error.is(c.reason)) << c.what;
        EXPECT_TRUE(textures.empty()) << c.what;
    }
}

// Random damage to a real model never makes the reader read outside the file (AddressSanitizer
// watches) or give a picture whose pixels do not match its size.
TEST(StudioTexture, RandomDamageIsRefusedOrReadConsistently) {
    const std::string good = studioModelWithTextures({{"a.bmp", 8, 8}, {"b.bmp", 3, 5}});
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        // Two times in three the byte is picked from the first 244 bytes and the two table
        // entries, otherwise from the whole file.
        for (int i = 0; i < changes; ++i) {
            // Damage the header and the table most, where counts and offsets live.
            const size_t span = random() % 3 ? 244 + 2 * kModelTextureEntrySize : bytes.size();
            bytes[random() % span] = static_cast<char>(random());
        }
        // About one round in five also loses its end; the new length is below the old one and may
        // be 0.
        if (random() % 5 == 0)
            bytes.resize(random() % bytes.size());
        std::vector<ModelTexture> textures;
        // Refusing is a right answer here; only an accepted model has to be consistent.
        if (!readModelTextures(bytes, textures))
            continue;
        for (const ModelTexture& t : textures)
            ASSERT_EQ(t.rgb.size(), static_cast<size_t>(t.width) * t.height * 3);
    }
}

}  // namespace
}  // namespace zephlin
