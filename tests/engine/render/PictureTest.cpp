/*
 * Round-trips a small image through PNG and checks that reading a text file or a missing path
 * fails with an error naming that path.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "tests/support/TempFolder.h"

namespace picture_test {

using engine::Picture;

TEST(PictureTest, AWrittenPngReadsBackPixelForPixel) {
    testsupport::TempFolder dir;
    Picture p;
    p.width = 3;
    p.height = 2;
    // The second row holds a half-clear and a fully clear pixel, so colours altered by their alpha
    // would show.
    p.rgba = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,  // top row
              10,  20, 30, 40,  0, 0,   0, 0,   255, 255, 255, 255};
    ASSERT_TRUE(p.WritePng(dir / "p.png"));
    auto back = Picture::Read(dir / "p.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, p.rgba);
    // Row 1 starts at byte 12 of the 3-pixel rows.
    EXPECT_EQ(back->At(0, 1).r, 10);  // rows from the top
}

TEST(PictureTest, WhatIsNoImageIsReportedByName) {
    testsupport::TempFolder dir;
    testsupport::WriteFile(dir / "text.png", "not a picture");
    for (const std::string& path : {dir / "text.png", dir / "missing.png"}) {
        engine::LogCapture log;
        EXPECT_FALSE(Picture::Read(path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path)) << path;
    }
}

}  // namespace picture_test
