#pragma once

#include <thread>

namespace zephlin {

// The first text a Qt program measures makes fontconfig read its configuration and font caches
// and Qt fill its font database: the largest single cost of bringing up a window. A FontWarmUp
// does that on a second thread while the main thread builds the window and translates it, which
// measure no text until the window is shown. Qt locks the font database while it fills, so a main
// thread that needs it sooner waits for it rather than filling it a second time.
class FontWarmUp {
  public:
    FontWarmUp();   // give the application object first
    ~FontWarmUp();  // waits for the thread; give up the application object after this
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread m_thread;
};

}  // namespace zephlin
