#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zephlin::test {

// A throw-away user profile: XDG_CONFIG_HOME, XDG_DATA_HOME and HOME (on Windows also APPDATA,
// LOCALAPPDATA and USERPROFILE) point into a fresh temporary folder for the object's lifetime and
// are put back afterwards; the Windows settings key gets a test-only name and is deleted at the
// end. Every test program and every window fixture makes one, so no test can reach the real
// settings, program folder or Steam installation of whoever runs it.
class TestProfile {
  public:
    TestProfile();
    ~TestProfile();
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

    std::string configHome() const;
    std::string dataHome() const;
    std::string home() const;

  private:
    struct Saved {
        std::string name;
        bool had = false;
        std::string value;
    };
    TempDir m_dir;
    std::vector<Saved> m_saved;
    std::string m_savedKeyName;
};

}  // namespace zephlin::test
