/*
 * Checks how art pictures are found on disk, and how prop variants map to names and metrics. The
 * folder tests write small single-colour pictures into a temporary tree, load one by name and tell
 * from its colour which file was chosen. Most of the expected results therefore rest on giving
 * each candidate file a different colour.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "RacerRendering/RaceArtwork/PropMetrics.h"
#include "RacerRendering/RaceArtwork/RaceArtwork.h"

namespace {

using namespace RacerRendering;
namespace fs = std::filesystem;
using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

// GoogleTest creates a new fixture object for each test, so each gets its own empty directory,
// which QTemporaryDir deletes again at the end.
class ArtFolder : public ::testing::Test {
protected:
    fs::path root() const { return fs::path(dir_.path().toStdString()); }

    static void writePicture(const fs::path& file, Qt::GlobalColor colour, const char* format = "PNG") {
        fs::create_directories(file.parent_path());
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(colour);
        // A fatal assertion leaves only this helper, not the calling test, and requires the helper
        // to return void.
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
    }
    static void writeText(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads anything. Binary mode keeps the bytes as written.
        std::ofstream(file, std::ios::binary) << text;
    }
    static QColor colourOf(const std::optional<QImage>& image) {
        // A missing picture becomes an invalid colour, which equals none of the fill colours, so a
        // comparison fails cleanly instead of dereferencing an empty optional.
        return image ? image->pixelColor(0, 0) : QColor();
    }

    QTemporaryDir dir_;
};

TEST_F(ArtFolder, ReadsListedFilesThenTheThreeFallbacks) {
    const fs::path set = root() / "CourseFar-clear.imageset";
    struct Case {
        const char* contents;  // null: no Contents.json
        bool png, jpg;
        QColor expected;  // invalid: nothing found
    };
    const Case cases[] = {
        // No description: the fallback name inside the set folder.
        {nullptr, true, false, QColor(Qt::red)},
        // The first listed file is missing, the second is used, even with N.png present.
        {R"({"images":[{"filename":"gone.png"},{"filename":"listed.png","scale":"2x"}]})", true, false,
         QColor(Qt::green)},
        // Entries without a text filename (an empty image set) fall back to N.png, then N.jpg.
        {R"({"images":[{"idiom":"universal"},{"filename":7}]})", true, false, QColor(Qt::red)},
        {R"({"images":[{"idiom":"universal"}]})", false, true, QColor(Qt::blue)},
        // Malformed or oddly shaped descriptions list nothing.
        {"{\"images\": [", true, false, QColor(Qt::red)},
        {R"(["listed.png"])", true, false, QColor(Qt::red)},
        {R"({"images":{"filename":"listed.png"}})", true, false, QColor(Qt::red)},
        // Nothing usable at all.
        {R"({"images":[]})", false, false, QColor()},
    };
    for (const Case& c : cases) {
        // Starts each case from nothing, or a description or fallback picture of the case before
        // would still be found.
        fs::remove_all(set);
        // Present in every case, but green may appear only when a well-formed description lists
        // it. In the malformed cases a green result would mean the name was picked up anyway.
        writePicture(set / "listed.png", Qt::green);
        if (c.contents) writeText(set / "Contents.json", c.contents);
        if (c.png) writePicture(set / "CourseFar-clear.png", Qt::red);
        if (c.jpg) writePicture(set / "CourseFar-clear.jpg", Qt::blue, "JPG");
        const auto image = RaceArtwork::loadImage("CourseFar-clear", root());
        if (!c.expected.isValid()) {
            EXPECT_FALSE(image) << (c.contents ? c.contents : "no contents");
            continue;
        }
        ASSERT_TRUE(image) << (c.contents ? c.contents : "no contents");
        // JPEG is lossy: compare by the strongest channel.
        const QColor got = colourOf(image);
        // The tolerance of 8 levels is for the JPEG case; the PNG colours come back exactly.
        EXPECT_NEAR(got.red(), c.expected.red(), 8) << (c.contents ? c.contents : "no contents");
        EXPECT_NEAR(got.green(), c.expected.green(), 8);
        EXPECT_NEAR(got.blue(), c.expected.blue(), 8);
    }
}

TEST_F(ArtFolder, PicturesOutsideTheSetFolderAreNeverRead) {
    // A picture loose in the art folder is not art of that name.
    writePicture(root() / "ZeroRear-balanced.png", Qt::red);
    EXPECT_FALSE(RaceArtwork::loadImage("ZeroRear-balanced", root()));

    // Listed names that would leave the set folder are skipped; the set's own fallback wins.
    const fs::path set = root() / "ZeroRear-speed.imageset";
    // These red pictures really exist, so following one of the listed names would show up as red
    // and not merely as a failed load.
    writePicture(root() / "outside.png", Qt::red);
    writePicture(set / "inner" / "deep.png", Qt::red);
    writePicture(set / "ZeroRear-speed.png", Qt::green);
    // In the raw string the double backslash reaches the JSON parser as an escape for a single
    // one, so both separator styles are tried, along with a subfolder and the two dot names.
    writeText(set / "Contents.json",
              R"({"images":[{"filename":"../outside.png"},{"filename":"..\\outside.png"},)"
              R"({"filename":"inner/deep.png"},{"filename":".."},{"filename":"."}]})");
    EXPECT_EQ(colourOf(RaceArtwork::loadImage("ZeroRear-speed", root())), QColor(Qt::green));
    // With the fallback gone the same list must give nothing, which shows that the refused names
    // are not used as a last resort either.
    fs::remove(set / "ZeroRear-speed.png");
    EXPECT_FALSE(RaceArtwork::loadImage("ZeroRear-speed", root()));
}

TEST_F(ArtFolder, FolderListsSearchInOrderAndReadTheDiskEachTime) {
    const fs::path first = root() / "first", second = root() / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    writePicture(first / "A.imageset" / "A.png", Qt::red);
    // A exists in both folders in different colours, so red proves that the first folder wins,
    // while B shows that the search goes on to the second.
    writePicture(second / "A.imageset" / "A.png", Qt::green);
    writePicture(second / "B.imageset" / "B.png", Qt::blue);
    const RaceArtwork both = RaceArtwork::folders({first, second});
    EXPECT_EQ(colourOf(both("A")), QColor(Qt::red));
    EXPECT_EQ(colourOf(both("B")), QColor(Qt::blue));
    EXPECT_FALSE(both("C"));
    EXPECT_FALSE(RaceArtwork::folders({})("A"));
    EXPECT_FALSE(RaceArtwork::none()("A"));

    const RaceArtwork one = RaceArtwork::folder(first);
    // Asking before the file exists matters: a remembered miss would make the lookup after the
    // write fail.
    EXPECT_FALSE(one("C"));
    writePicture(first / "C.imageset" / "C.png", Qt::red);  // added later: found, nothing cached
    EXPECT_EQ(colourOf(one("C")), QColor(Qt::red));
}

TEST(PropArt, NamesAndMetricsHoldTheVariantToTheTable) {
    EXPECT_EQ(propArtName(CourseStyle::mixed, 3), "CourseProp-mixed-3");
    EXPECT_EQ(propArtName(CourseStyle::turns, 2), "CourseProp-turns-2");
    // Variants 7 and 0 must still give metrics, and two different sets: 16.27 for the one and 5.48
    // for the other.
    EXPECT_EQ(propMetrics(RacerTheme::street, CourseStyle::rough, 7), (PropMetrics{16.27, 0.841}));
    EXPECT_EQ(propMetrics(RacerTheme::street, CourseStyle::rough, 0), (PropMetrics{5.48, 0.901}));
    EXPECT_EQ(propMetrics(RacerTheme::space, CourseStyle::turns, 2), (PropMetrics{9.09, 0.65}));
    // NaN differs from itself, so this holds only if the fields are compared as doubles and not by
    // their bits.
    EXPECT_NE((PropMetrics{std::nan(""), 0.8}), (PropMetrics{std::nan(""), 0.8}));
}

}  // namespace
