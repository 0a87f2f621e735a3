#pragma once

#include <functional>
#include <future>
#include <optional>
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
    WarmUp();   // the thread starts at once and waits for the application object
    ~WarmUp();  // finish()
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // The QGuiApplication exists: the loading begins. alsoDraw runs on the thread once the fonts
    // are loaded (pictures the window will show, say).
    void applicationMade(std::function<void()> alsoDraw = {});
    void finish();  // waits for the thread: call it before the application object goes

  private:
    // What to run once the application exists; nothing when there will be none.
    std::promise<std::optional<std::function<void()>>> m_application;
    bool m_told = false;
    std::thread m_thread;
};

}  // namespace zephlin
