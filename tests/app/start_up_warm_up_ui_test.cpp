#include <QImage>
#include <QPixmap>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "app/qt_icons.h"
#include "app/qt_warm_up.h"

namespace zephlin {
namespace {

TEST(WarmUp, RunsItsWorkOnceTheApplicationIsThereAndEndsWithoutOne) {
    std::atomic<int> ran{0};
    {
        WarmUp warmUp;
        warmUp.applicationMade([&ran] { ++ran; });
        warmUp.finish();
    }
    EXPECT_EQ(ran, 1);
    {
        WarmUp warmUp;  // no application: nothing runs, and the end is not held
    }
    EXPECT_EQ(ran, 1);
}

TEST(Pictures, DrawnAheadOnAnotherThreadMatchTheOnesDrawnWhenAskedFor) {
    const QSize size(22, 22);
    const QSize larger(40, 40);
    // Each icon draws for itself: these are drawn when asked for, before anything is drawn ahead.
    const QImage drawnWhenAsked = pictureIcon(Picture::Save).pixmap(size).toImage();
    const QImage largerWhenAsked = pictureIcon(Picture::Open).pixmap(larger).toImage();
    std::thread([size] {
        drawPicturesAhead({{Picture::Save, size}, {Picture::Open, size}}, 1.0);
    }).join();
    EXPECT_EQ(pictureIcon(Picture::Save).pixmap(size).toImage(), drawnWhenAsked);
    // A drawing made ahead serves only its own size: a larger one is not that drawing stretched.
    EXPECT_EQ(pictureIcon(Picture::Open).pixmap(larger).toImage(), largerWhenAsked);
}

}  // namespace
}  // namespace zephlin
