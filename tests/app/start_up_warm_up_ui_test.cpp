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
    const QImage drawnWhenAsked = pictureIcon(Picture::Save).pixmap(size).toImage();
    std::thread([size] {
        drawPicturesAhead({{Picture::Save, size}, {Picture::Open, size}}, 1.0);
    }).join();
    EXPECT_EQ(pictureIcon(Picture::Save).pixmap(size).toImage(), drawnWhenAsked);
    // Another size than the one drawn ahead is drawn when asked for.
    const QPixmap larger = pictureIcon(Picture::Open).pixmap(QSize(40, 40));
    EXPECT_EQ(larger.size(), QSize(40, 40));
    EXPECT_EQ(larger.toImage(), pictureIcon(Picture::Open).pixmap(QSize(40, 40)).toImage());
}

}  // namespace
}  // namespace zephlin
