// Contact sheets of the base vehicle pictures, one sheet per kind: each of the 12 art IDs in
// three looks (standard; blue with a white stripe, decal, number and plate; yellow chrome
// with a gold edge, body kit and rims), for looking at what a child sees.
//   racer_vehicle_art_sheet <output folder>
#include <cstdio>

#include <QGuiApplication>
#include <QPainter>

#include "RacerRendering/SharedArt/VehicleBasePictures.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

using namespace RacerRendering;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;

// Draws one contact sheet per kind: each base picture whose name starts with the kind's prefix
// gets a row, rendered once per look across three columns, and the sheet is saved as a PNG. The
// look tables are built once and shared by the three sheets. It returns 2 for a wrong argument
// count and 1 at the first sheet that cannot be saved, which leaves earlier sheets on disk and
// later kinds undrawn.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Qt needs the application object before a painter can draw text, so it is created ahead of
    // the sheets.
    QGuiApplication app(argc, argv);
    RaceVehicleLook blue;
    blue.paint = CosmeticColour{0.15, 0.35, 0.9};
    blue.stripe = CosmeticColour{1, 1, 1};
    blue.decal = "star.fill";
    blue.number = 7;
    blue.plateName = "ZOOM";
    RaceVehicleLook gold;
    gold.paint = CosmeticColour{0.95, 0.8, 0.2};
    gold.finish = RavuzUzov::FinishStyle::chrome;
    gold.shineLooks = {RavuzUzov::ShineLook::goldEdge, RavuzUzov::ShineLook::gloss};
    gold.bodyKit = RavuzUzov::BodyKitStyle::aero;
    gold.rims = RavuzUzov::RimStyle::turbine;
    gold.number = 42;
    const RaceVehicleLook looks[] = {RaceVehicleLook::standard(), blue, gold};

    // The prefix both selects the picture names and starts the file name, as in
    // "VehicleThumb-sheet.png".
    const struct { const char* prefix; VehicleArtKind kind; int cellW, cellH; } kinds[] = {
        {"VehicleShowroom-", VehicleArtKind::showroom, 384, 240},
        {"VehicleThumb-", VehicleArtKind::thumbnail, 256, 160},
        {"PlayerRear-", VehicleArtKind::rear, 240, 240},
    };
    for (const auto& kind : kinds) {
        // Room for exactly 12 rows, so showroom is 1152 × 2880; a 13th matching name would be
        // drawn past the bottom edge and not show.
        QImage sheet(3 * kind.cellW, 12 * kind.cellH, QImage::Format_RGB32);
        sheet.fill(QColor(58, 66, 84));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int row = 0;
        for (const auto& name : vehicleBasePictureNames()) {
            if (!name.starts_with(kind.prefix)) continue;
            const auto base = vehicleBasePicture(name);
            // Skipping here, before the row advances, leaves no blank row.
            if (!base) continue;
            const RacerVehicleBody body = VehicleLookRenderer::bodyOfName(name);
            for (int column = 0; column < 3; ++column) {
                const QImage picture =
                    VehicleLookRenderer::image(*base, name, RacerTheme::street, body, kind.kind, looks[column]);
                // The target rectangle stretches the picture to the cell, whatever its own aspect
                // ratio.
                painter.drawImage(QRect(column * kind.cellW, row * kind.cellH, kind.cellW, kind.cellH), picture);
            }
            painter.setPen(Qt::white);
            // The point is the text's baseline, 14 pixels below the cell's top; drawing after the
            // pictures keeps the name visible.
            painter.drawText(QPoint(6, row * kind.cellH + 14), QString::fromStdString(name));
            ++row;
        }
        painter.end();
        const QString path = QString::fromUtf8(argv[1]) + "/" + QString::fromUtf8(kind.prefix) + "sheet.png";
        // Saving does not create the output folder, so a missing one ends up here as a failure.
        if (!sheet.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
