/*
 * Exercises the kit's C++ helpers directly: text styles, sheet frames, announcements, file chooser
 * folder, alert colour, symbol icons, link opening and support styles. Several tests work on
 * process-wide objects reached through `shared()`, so what one test sets is still there for the
 * next; text scale, colour scheme and opener are therefore set back as the last step, and the
 * announcer's list is emptied before use. Link tests install an opener that records each address
 * it is handed, which lets them tell a refused address from one that was passed on and failed.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

#include "OrreryCore/tests/ScopedEnvironment.h"
#include "OrreryUI/Kit/DiagnosticSupportStyle.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "OrreryUI/Kit/SupportSheetSize.h"
#include "OrreryUI/Kit/SupportSymbol.h"
#include "OrreryUI/Kit/SupportTypeTable.h"
#include "OrreryUI/tests/Support/OffscreenApplication.h"

namespace OrreryUIKitTests {

using namespace OrreryUI;

// Initialised before main runs, so the call is made ahead of the tests. Nothing reads the pointer;
// it exists to give the call a place at namespace scope.
[[maybe_unused]] const auto* const kitApplication = TestSupport::addOffscreenApplication();

TEST(SupportTypeTable, NamesScaleAndFallBackToBody) {
    EXPECT_EQ(supportTextStyle("headline"), (SupportTextStyle{15, true, false}));
    EXPECT_EQ(supportTextStyle("monospaced"), (SupportTextStyle{14, false, true}));
    EXPECT_EQ(supportTextStyle("no such style"), supportTextStyle("body"));
    // The scaled size keeps its fraction: 22 × 1.25 is 27.5, not a whole pixel count.
    EXPECT_EQ(scaledPixelSize(supportTextStyle("title2"), 1.25), 27.5);
    // A negative scale must still give a positive size.
    EXPECT_EQ(scaledPixelSize(supportTextStyle("caption"), -1), 12);
    auto& environment = OrreryUIEnvironment::shared();
    // NaN compares false with everything, so a plain range check can let it through; the scale has
    // to read 1 afterwards.
    environment.setTextScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(environment.textScale(), 1.0);
    environment.setTextScale(2);
    EXPECT_EQ(environment.font("headline").pixelSize(), 30);
    EXPECT_TRUE(environment.font("headline").bold());
    environment.setTextScale(1);
}

TEST(SupportSheetSize, FitsTheWindowOrFillsIt) {
    struct Row {
        double minWidth, idealWidth, minHeight, contentHeight, windowWidth, windowHeight;
        QRectF expected;
        bool fills;
    };
    // A sheet is centred at its ideal width and content height, within the minimum size and a 24
    // margin on each side. In the first row x is (1920 - 460) / 2 = 730 and y is (1080 - 480) / 2
    // = 300. In the last, 507 - 48 leaves 459, one less than the minimum width, so the sheet takes
    // the whole window although the height would fit.
    const Row rows[] = {
        {460, 460, 480, 300, 1920, 1080, QRectF(730, 300, 460, 480), false},  // at least the minimum height
        {460, 460, 400, 700, 800, 600, QRectF(170, 24, 460, 552), false},     // at most the window less 24 a side
        {460, 600, 400, 400, 600, 800, QRectF(24, 200, 552, 400), false},     // the ideal width cut by the margin
        {460, 460, 480, 480, 400, 300, QRectF(0, 0, 400, 300), true},         // too small: the whole window
        {460, 460, 400, 400, 507, 900, QRectF(0, 0, 507, 900), true},
    };
    for (const auto& row : rows) {
        const SheetFrame frame =
            sheetFrame(row.minWidth, row.idealWidth, row.minHeight, row.contentHeight, row.windowWidth, row.windowHeight);
        EXPECT_EQ(frame.rect, row.expected) << row.windowWidth << "x" << row.windowHeight;
        EXPECT_EQ(frame.fillsWindow, row.fills);
    }
}

TEST(SupportAnnouncer, KeepsTheNewestTexts) {
    auto& announcer = SupportAnnouncer::shared();
    announcer.clearRecent();
    // An empty text leaves no entry.
    announcer.announce("");
    EXPECT_TRUE(announcer.recent().isEmpty());
    // Of the 25 texts "0" to "24" the oldest five are dropped, so the list runs from "5" to "24",
    // oldest first.
    for (int i = 0; i < 25; ++i) announcer.announce(QString::number(i));
    ASSERT_EQ(announcer.recent().size(), SupportAnnouncer::keptTexts);
    EXPECT_EQ(announcer.recent().first(), "5");
    EXPECT_EQ(announcer.recent().last(), "24");
}

// The contrast ratio of two colours, as the accessibility guidelines reckon it (this library
// does not use the game's catalogue, which has its own).
namespace {
// Undoes the sRGB curve on each channel before weighting, because luminance adds up only in linear
// light. The weights sum to 1, so black gives 0 and white 1.
double relativeLuminance(const QColor& colour) {
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}
// The order of the colours doesn't matter, as the lighter one is always put on top. White against
// black gives 1.05 / 0.05 = 21, and equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

// Never the folder the game was started from: the documents folder once there is one, the
// home folder before.
TEST(OrreryUIEnvironment, FileChoosersStartInTheDocumentsFolderElseAtHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    OrreryCore::Testing::ScopedEnvironment variables;
    variables.set("HOME", home.path().toStdString());
    // On Linux, Qt reads the user's folder names from the configuration folder, so this has to
    // point into the temporary home too, or the real user's settings could decide the result.
    variables.set("XDG_CONFIG_HOME", (home.path() + "/.config").toStdString());
    const auto& environment = OrreryUIEnvironment::shared();
    EXPECT_EQ(environment.fileChooserFolder(), QUrl::fromLocalFile(home.path()));
    // Made between two calls on the same object: the folder has to be looked up on each call, not
    // remembered from the first.
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(environment.fileChooserFolder(), QUrl::fromLocalFile(home.path() + "/Documents"));
}

// Error lines and destructive buttons stay readable text (4.5:1) on the windows of both
// schemes: white and the platform's light grey, and the game's night, card and raised blues.
TEST(OrreryUIEnvironment, TheAlertRedReadsOnTheWindowsOfItsScheme) {
    auto& environment = OrreryUIEnvironment::shared();
    const bool before = environment.darkScheme();
    struct Row {
        bool dark;
        const char* window;
    };
    for (const Row row : {Row{false, "#ffffff"}, Row{false, "#efefef"}, Row{true, "#0b1528"}, Row{true, "#14243b"},
                          Row{true, "#1e334f"}}) {
        // Set before the colour is read, since the red depends on the scheme in force.
        environment.setDarkScheme(row.dark);
        EXPECT_GE(contrast(environment.alertColor(), QColor(row.window)), 4.5) << row.window;
    }
    environment.setDarkScheme(before);
}

// A button draws a symbol as its own icon from this address: it must be a picture that loads,
// the fallback's for a name the table does not know, and it follows a change of name.
TEST(SupportSymbol, ItsSourceIsAPictureOfItsIcon) {
    SupportSymbol symbol;
    int changes = 0;
    QObject::connect(&symbol, &SupportSymbol::nameChanged, [&] { ++changes; });
    symbol.setName("arrowshape.turn.up.left");
    EXPECT_EQ(symbol.source(), QUrl("qrc:/SharedSymbols/reply.svg"));
    EXPECT_EQ(changes, 1);
    // QImage takes a resource path, not a URL: "qrc:/SharedSymbols/reply.svg" becomes
    // ":/SharedSymbols/reply.svg". Reading an SVG also needs Qt's SVG image plugin, so a null
    // image can mean that the plugin is absent as well as the picture.
    const QString path = QLatin1Char(':') + symbol.source().path();
    EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    symbol.setName("no.such.symbol");
    EXPECT_EQ(symbol.source(), QUrl("qrc:/SharedSymbols/help-rhombus-outline.svg"));
    EXPECT_FALSE(QImage(QLatin1Char(':') + symbol.source().path()).isNull());
}

TEST(LinkOpener, OpensOnlyHttpsAddresses) {
    auto& opener = LinkOpener::shared();
    std::vector<QUrl> opened;
    bool accepts = true;
    // The lambda holds references to locals of this test, so the shared opener must be given an
    // empty one before they go out of scope. Its return value decides between "opened" and
    // "failed".
    opener.setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return accepts;
    });
    EXPECT_EQ(opener.open("https://support.example.com/help"), "opened");
    accepts = false;
    EXPECT_EQ(opener.open("https://support.example.com/help"), "failed");
    for (const char* refused : {"http://support.example.com", "mailto:help@example.com", "file:///etc/passwd",
                                "javascript:alert(1)", "https://", "not a link", ""}) {
        EXPECT_EQ(opener.open(refused), "refused") << refused;
    }
    // Both https calls count, including the one the opener turned down.
    EXPECT_EQ(opened.size(), 2u) << "a refused address is never handed over";
    opener.setOpener({});
}

TEST(LinkOpener, ADownloadOpensItselfOnlyWhenItsNameAndContentAreSafeToView) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is closed as the lambda returns, so its bytes are on disk before the path is used.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A really encoded picture, so that the content agrees with the .png name.
    QByteArray png;
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // The running test program serves as a sample of a native executable; its first 64 KiB are
    // copied under a name without an extension.
    QFile program(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    struct Case {
        QString path;
        bool opensItself;
    };
    // Name and content both count: plain words named .pdf still open themselves, while a script
    // named .txt does not.
    const Case cases[] = {
        {write("shot.png", png), true},
        {write("notes.pdf", "Plain words, not a PDF.\n"), true},
        {write("notes.txt", "#!/bin/sh\nrm -rf \"$HOME\"\n"), false},  // the content wins
        {write("badge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>)"), false},
        {write("game.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'echo hi'\nName=Game\n"), false},
        {write("helper", program.read(64 * 1024)), false},
    };
    auto& opener = LinkOpener::shared();
    std::vector<QUrl> opened;
    opener.setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        opened.clear();
        const auto [byNameAndContent, byContent] = LinkOpener::downloadTypes(c.path);
        // The answer is "opened" in both outcomes, so only the recorded address shows whether the
        // file or its folder was handed over.
        EXPECT_EQ(opener.openDownload(c.path), "opened") << c.path.toStdString();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front(), QUrl::fromLocalFile(c.opensItself ? c.path : folder.path()))
            << c.path.toStdString() << ": " << byNameAndContent.toStdString() << ", " << byContent.toStdString();
    }
    opened.clear();
    for (const QString& refused : {QString(), QStringLiteral("relative.png"), folder.path(), folder.filePath("missing.png")}) {
        EXPECT_EQ(opener.openDownload(refused), "refused") << refused.toStdString();
    }
    // The same picture that `openDownload` accepts is turned away by `open` when it comes as a
    // file address.
    EXPECT_EQ(opener.open(QUrl::fromLocalFile(cases[0].path).toString()), "refused") << "files never come as links";
    EXPECT_TRUE(opened.empty());
    opener.setOpener({});
}

// Owns the engine and the components made for a test. The components are declared after the engine
// and so are destroyed before it.
class StyleTest : public ::testing::Test {
protected:
    QQmlEngine engine;
    std::vector<std::unique_ptr<QQmlComponent>> components;

    // The returned pointer stays valid as the vector grows, because only the owning pointers move;
    // the fixture keeps ownership.
    QQmlComponent* component() {
        components.push_back(std::make_unique<QQmlComponent>(&engine));
        components.back()->setData("import QtQuick\nItem { required property Item content }", QUrl());
        return components.back().get();
    }
};

TEST_F(StyleTest, MakeRefusesEachMissingComponent) {
    const char* names[] = {"panel", "field", "primaryButton", "secondaryButton", "sheet"};
    // `names` follows the order in which the parts are passed to `make`. With `missing` at 2,
    // `parts[2]` is null, no style comes back and `named` must read "primaryButton".
    for (int missing = 0; missing < 5; ++missing) {
        QQmlComponent* parts[5];
        for (int i = 0; i < 5; ++i) parts[i] = i == missing ? nullptr : component();
        QString named;
        std::unique_ptr<DiagnosticSupportStyle> style(
            DiagnosticSupportStyle::make({parts[0], parts[1], parts[2], parts[3], parts[4]}, &named));
        EXPECT_FALSE(style) << names[missing];
        EXPECT_EQ(named, names[missing]);
    }
}

TEST_F(StyleTest, WithTicketFilterLeavesTheOriginalAlone) {
    std::unique_ptr<DiagnosticSupportStyle> style(
        DiagnosticSupportStyle::make({component(), component(), component(), component(), component()}));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->ticketFilter(), nullptr);
    QQmlComponent* filter = component();
    // A second style with an owner of its own, pointing at the same components as the first; they
    // have to outlive both, which the fixture sees to.
    std::unique_ptr<DiagnosticSupportStyle> filtered(style->withTicketFilter(filter));
    EXPECT_EQ(filtered->ticketFilter(), filter);
    EXPECT_EQ(filtered->panel(), style->panel());
    EXPECT_EQ(filtered->sheet(), style->sheet());
    EXPECT_EQ(style->ticketFilter(), nullptr);
}

}  // namespace OrreryUIKitTests
