#pragma once

#include <functional>
#include <future>
#include <thread>

namespace zephlin {

// Qt loads some of what the first window needs only when it is first used, on the main thread:
// the image format plugins (read for the style's own pictures as the tool bars are made), and the
// font database (fontconfig's configuration and caches, then Qt's list of fonts: the largest
// single cost of bringing up a window). A WarmUp loads both on a second thread while the main
// thread makes the application, builds the window and translates it, which measure no text until
// the window is shown. Qt locks both while they load, so a main thread that needs one sooner
// waits for it rather than loading it a second time.
class WarmUp {
  public:
    // The thread starts at once and waits for the application object; alsoDraw runs on it once
    // the fonts are loaded (pictures the window will show, say).
    explicit WarmUp(std::function<void()> alsoDraw = {});
    ~WarmUp();  // finish()
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    void applicationMade();  // the QGuiApplication exists: the loading begins
    void finish();           // waits for the thread: call it before the application object goes

  private:
    std::promise<bool> m_application;  // false: there will be none
    bool m_told = false;
    std::thread m_thread;
};

}  // namespace zephlin
