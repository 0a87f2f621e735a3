#include "support/zip_builder.h"

#include <zip.h>

#include <gtest/gtest.h>

namespace zephlin::test {

ZipBuilder& ZipBuilder::file(const std::string& name, const std::string& data) {
    m_items.push_back({Kind::File, name, data});
    return *this;
}

ZipBuilder& ZipBuilder::storedFile(const std::string& name, const std::string& data) {
    m_items.push_back({Kind::Stored, name, data});
    return *this;
}

ZipBuilder& ZipBuilder::folder(const std::string& name) {
    m_items.push_back({Kind::Folder, name, {}});
    return *this;
}

ZipBuilder& ZipBuilder::symlink(const std::string& name, const std::string& target) {
    m_items.push_back({Kind::Symlink, name, target});
    return *this;
}

void ZipBuilder::write(const std::string& path) const {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open " << path << " failed: " << code;
    for (const auto& item : m_items) {
        zip_int64_t index = -1;
        if (item.kind == Kind::Folder) {
            index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The buffers outlive the archive handle: they belong to this builder.
            zip_source_t* source =
                zip_source_buffer(archive, item.data.data(), item.data.size(), 0);
            ASSERT_NE(source, nullptr);
            index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
        }
        ASSERT_GE(index, 0) << item.name << ": " << zip_strerror(archive);
        const auto at = zip_uint64_t(index);
        if (item.kind == Kind::Stored) {
            ASSERT_EQ(zip_set_file_compression(archive, at, ZIP_CM_STORE, 0), 0);
        }
        if (item.kind == Kind::Symlink) {
            ASSERT_EQ(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                                       zip_uint32_t(0120777) << 16),
                      0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

}  // namespace zephlin::test
