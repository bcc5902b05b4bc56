/*
 * Keeps the overlay positions of legend and pro vehicle art as constant tables and looks them up
 * by theme, body and kind. A lookup joins the three into a text key, searches the table that
 * belongs to the function called, and hands back a copy of the entry or nothing. Each table is
 * built from literal rows on its first use; the rows carry the left tail lights and the build step
 * adds their mirror images. Afterwards the tables are read and not changed, so the lookups depend
 * on no order of calls.
 */
#include <map>
#include <string>

#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"

namespace RacerRendering {

namespace {

using S = VehicleArtSpot;
using R = VehicleArtRect;

// The braces in the two tables fill these fields by position, so moving or inserting a field
// shifts the meaning of all 32 rows. The three spots share one shape, and swapping number and
// plate, for instance, would still compile.
struct PoseRow {
    const char* key;
    S decal;
    S number;
    S plate;
    std::vector<S> nozzles;  // space rows
    // Written as S{...} in the rows because an optional cannot be made from three bare numbers in
    // braces; space rows pass nullopt.
    std::optional<S> underglow;  // street rows
    // Rectangles in the left half of the picture, as {x, y, width, height} with y measured
    // downwards. In both tables x + width stays below 0.41, so a rectangle does not meet its own
    // mirror image.
    std::vector<R> leftTailLights;  // street rear rows
};

using PoseTable = std::map<std::string, VehicleArtPose, std::less<>>;

// Turns rows into the keyed map; the rows are a temporary of the caller, so everything kept is
// copied out of them.
PoseTable build(const std::vector<PoseRow>& rows) {
    PoseTable table;
    for (const auto& row : rows) {
        // The inner braces follow the field order of VehicleArtMeasure. The pose's tail lights
        // start as a copy of the row's left rectangles.
        VehicleArtPose pose{{row.decal, row.number, row.nozzles, row.underglow}, row.plate, row.leftTailLights};
        // Walks the row's list and not the pose's, since push_back on the list being walked could
        // invalidate the loop. {0.176, 0.527, 0.043, 0.055} gives x = 1 − 0.219 = 0.781 with the
        // rest unchanged; five rectangles become ten, the left ones first.
        for (const auto& rect : row.leftTailLights) pose.tailLights.push_back(rect.mirrored());
        // emplace keeps the first entry of a repeated key and silently drops a later one, so a key
        // must appear once per table.
        table.emplace(row.key, std::move(pose));
    }
    return table;
}

// A function-local static: built on the first call, once even if several threads arrive together,
// and alive until the program ends, so the returned reference stays valid.
const PoseTable& legendTable() {
    static const PoseTable table = build({
        {"space:balanced:showroom", {0.585, 0.475, 0.028}, {0.27, 0.63, 0.03}, {0.44, 0.555, 0.018},
         {{0.66, 0.31, 0.03}, {0.63, 0.42, 0.03}}, std::nullopt, {}},
        {"space:balanced:rear", {0.36, 0.47, 0.025}, {0.64, 0.47, 0.025}, {0.27, 0.515, 0.016},
         {{0.415, 0.6, 0.045}, {0.58, 0.6, 0.045}}, std::nullopt, {}},
        {"space:speed:showroom", {0.69, 0.275, 0.025}, {0.33, 0.6, 0.022}, {0.535, 0.43, 0.014},
         {{0.745, 0.255, 0.03}, {0.565, 0.315, 0.022}, {0.705, 0.365, 0.024}}, std::nullopt, {}},
        {"space:speed:rear", {0.305, 0.555, 0.028}, {0.695, 0.555, 0.028}, {0.5, 0.345, 0.014},
         {{0.5, 0.705, 0.06}, {0.315, 0.635, 0.035}, {0.685, 0.635, 0.035}}, std::nullopt, {}},
        {"space:handling:showroom", {0.63, 0.47, 0.025}, {0.3, 0.655, 0.03}, {0.38, 0.605, 0.018},
         {{0.53, 0.19, 0.035}, {0.185, 0.415, 0.035}, {0.775, 0.52, 0.04}, {0.4, 0.825, 0.04}}, std::nullopt, {}},
        {"space:handling:rear", {0.4, 0.47, 0.025}, {0.6, 0.47, 0.025}, {0.5, 0.415, 0.016},
         {{0.5, 0.2, 0.04}, {0.18, 0.525, 0.04}, {0.82, 0.525, 0.04}, {0.5, 0.83, 0.04}, {0.5, 0.535, 0.05}},
         std::nullopt, {}},
        {"space:rugged:showroom", {0.5, 0.615, 0.03}, {0.2, 0.57, 0.03}, {0.3, 0.715, 0.018},
         {{0.33, 0.33, 0.04}, {0.71, 0.395, 0.045}, {0.31, 0.425, 0.03}, {0.72, 0.51, 0.04}}, std::nullopt, {}},
        {"space:rugged:rear", {0.33, 0.435, 0.022}, {0.67, 0.435, 0.022}, {0.5, 0.47, 0.02},
         {{0.33, 0.525, 0.05}, {0.67, 0.525, 0.05}, {0.33, 0.645, 0.05}, {0.67, 0.645, 0.05}}, std::nullopt, {}},
        {"street:balanced:showroom", {0.64, 0.545, 0.04}, {0.2, 0.525, 0.04}, {0.33, 0.665, 0.025}, {},
         S{0.5, 0.755, 0.82}, {}},
        {"street:balanced:rear", {0.24, 0.625, 0.045}, {0.76, 0.625, 0.045}, {0.5, 0.655, 0.032}, {},
         S{0.5, 0.8, 0.84},
         {{0.176, 0.527, 0.043, 0.055}, {0.219, 0.537, 0.043, 0.061}, {0.262, 0.546, 0.043, 0.054},
          {0.305, 0.538, 0.043, 0.062}, {0.348, 0.534, 0.044, 0.069}}},
        {"street:speed:showroom", {0.62, 0.515, 0.03}, {0.3, 0.575, 0.03}, {0.36, 0.62, 0.018}, {},
         S{0.48, 0.66, 0.8}, {}},
        {"street:speed:rear", {0.25, 0.545, 0.035}, {0.75, 0.545, 0.035}, {0.5, 0.635, 0.03}, {}, S{0.5, 0.8, 0.84},
         {{0.175, 0.558, 0.043, 0.07}, {0.218, 0.56, 0.044, 0.072}, {0.262, 0.564, 0.044, 0.067},
          {0.306, 0.57, 0.044, 0.062}, {0.35, 0.577, 0.044, 0.056}}},
        {"street:handling:showroom", {0.705, 0.525, 0.04}, {0.2, 0.545, 0.04}, {0.3, 0.652, 0.022}, {},
         S{0.5, 0.78, 0.82}, {}},
        {"street:handling:rear", {0.23, 0.595, 0.04}, {0.77, 0.595, 0.04}, {0.5, 0.645, 0.032}, {},
         S{0.5, 0.8, 0.84},
         {{0.169, 0.504, 0.04, 0.067}, {0.209, 0.51, 0.041, 0.061}, {0.25, 0.516, 0.04, 0.057},
          {0.29, 0.527, 0.041, 0.044}, {0.331, 0.531, 0.041, 0.039}}},
        {"street:rugged:showroom", {0.685, 0.45, 0.038}, {0.215, 0.43, 0.035}, {0.265, 0.55, 0.022}, {},
         S{0.5, 0.8, 0.82}, {}},
        {"street:rugged:rear", {0.33, 0.455, 0.035}, {0.67, 0.455, 0.035}, {0.5, 0.52, 0.026}, {}, S{0.5, 0.8, 0.84},
         {{0.263, 0.38, 0.027, 0.058}, {0.29, 0.374, 0.028, 0.064}, {0.318, 0.377, 0.027, 0.061},
          {0.346, 0.379, 0.028, 0.059}, {0.374, 0.38, 0.028, 0.055}}},
    });
    return table;
}

// The same keys and row layout as legendTable() with other positions. A body added to one table
// needs its rows in the other as well, or proPose() and legendPose() will differ in which bodies
// they know.
const PoseTable& proTable() {
    static const PoseTable table = build({
        {"space:balanced:showroom", {0.76, 0.52, 0.04}, {0.19, 0.475, 0.03}, {0.47, 0.585, 0.02},
         {{0.365, 0.405, 0.045}, {0.64, 0.435, 0.05}}, std::nullopt, {}},
        {"space:balanced:rear", {0.2, 0.555, 0.03}, {0.8, 0.555, 0.03}, {0.5, 0.5, 0.018},
         {{0.36, 0.63, 0.055}, {0.64, 0.63, 0.055}}, std::nullopt, {}},
        {"space:speed:showroom", {0.8, 0.33, 0.03}, {0.4, 0.575, 0.022}, {0.52, 0.5, 0.014},
         {{0.75, 0.375, 0.035}, {0.66, 0.39, 0.017}, {0.8, 0.425, 0.02}}, std::nullopt, {}},
        {"space:speed:rear", {0.22, 0.67, 0.028}, {0.78, 0.67, 0.028}, {0.385, 0.585, 0.016},
         {{0.5, 0.765, 0.075}, {0.335, 0.755, 0.04}, {0.665, 0.755, 0.04}}, std::nullopt, {}},
        {"space:handling:showroom", {0.725, 0.3, 0.03}, {0.32, 0.65, 0.035}, {0.54, 0.56, 0.022},
         {{0.46, 0.195, 0.045}, {0.135, 0.475, 0.045}, {0.74, 0.535, 0.05}, {0.41, 0.795, 0.045}}, std::nullopt, {}},
        {"space:handling:rear", {0.235, 0.34, 0.03}, {0.765, 0.34, 0.03}, {0.5, 0.46, 0.02},
         {{0.5, 0.235, 0.045}, {0.185, 0.535, 0.045}, {0.815, 0.535, 0.045}, {0.5, 0.825, 0.045}, {0.5, 0.535, 0.05}},
         std::nullopt, {}},
        {"space:rugged:showroom", {0.56, 0.59, 0.03}, {0.25, 0.59, 0.04}, {0.205, 0.65, 0.02},
         {{0.3, 0.315, 0.055}, {0.685, 0.415, 0.06}, {0.72, 0.565, 0.05}}, std::nullopt, {}},
        {"space:rugged:rear", {0.31, 0.4, 0.03}, {0.69, 0.4, 0.03}, {0.5, 0.45, 0.022},
         {{0.31, 0.505, 0.055}, {0.69, 0.505, 0.055}, {0.315, 0.635, 0.055}, {0.685, 0.635, 0.055}}, std::nullopt,
         {}},
        {"street:balanced:showroom", {0.695, 0.505, 0.045}, {0.22, 0.545, 0.045}, {0.3, 0.648, 0.028}, {},
         S{0.5, 0.745, 0.82}, {}},
        {"street:balanced:rear", {0.3, 0.59, 0.05}, {0.7, 0.59, 0.05}, {0.5, 0.655, 0.035}, {}, S{0.5, 0.8, 0.84},
         {{0.159, 0.509, 0.043, 0.056}, {0.202, 0.509, 0.043, 0.059}, {0.245, 0.514, 0.043, 0.055},
          {0.288, 0.519, 0.043, 0.052}, {0.331, 0.522, 0.044, 0.047}}},
        {"street:speed:showroom", {0.655, 0.495, 0.035}, {0.235, 0.56, 0.032}, {0.33, 0.615, 0.02}, {},
         S{0.5, 0.665, 0.82}, {}},
        {"street:speed:rear", {0.27, 0.485, 0.04}, {0.73, 0.485, 0.04}, {0.5, 0.565, 0.03}, {}, S{0.5, 0.8, 0.84},
         {{0.16, 0.514, 0.048, 0.058}, {0.208, 0.516, 0.048, 0.056}, {0.256, 0.52, 0.048, 0.052},
          {0.304, 0.524, 0.048, 0.046}, {0.352, 0.53, 0.048, 0.04}}},
        {"street:handling:showroom", {0.69, 0.52, 0.04}, {0.245, 0.555, 0.035}, {0.3, 0.66, 0.028}, {},
         S{0.5, 0.775, 0.82}, {}},
        {"street:handling:rear", {0.25, 0.585, 0.05}, {0.75, 0.585, 0.05}, {0.5, 0.645, 0.035}, {},
         S{0.5, 0.8, 0.84},
         {{0.2, 0.48, 0.035, 0.058}, {0.235, 0.483, 0.035, 0.056}, {0.27, 0.486, 0.035, 0.054},
          {0.305, 0.489, 0.035, 0.052}, {0.34, 0.492, 0.038, 0.048}}},
        {"street:rugged:showroom", {0.675, 0.48, 0.04}, {0.24, 0.468, 0.035}, {0.29, 0.565, 0.025}, {},
         S{0.5, 0.76, 0.82}, {}},
        {"street:rugged:rear", {0.325, 0.475, 0.045}, {0.675, 0.475, 0.045}, {0.5, 0.56, 0.028}, {},
         S{0.5, 0.8, 0.84},
         {{0.234, 0.443, 0.017, 0.059}, {0.251, 0.444, 0.017, 0.063}, {0.268, 0.446, 0.018, 0.065},
          {0.285, 0.448, 0.017, 0.066}, {0.302, 0.45, 0.018, 0.07}}},
    });
    return table;
}

// Builds keys such as "space:speed:rear". The words from racerVehicleBodyText() and layoutWord()
// must match the literals in the rows letter for letter; a word that differs raises no error and
// just makes the lookup come back empty.
std::string poseKey(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind) {
    // Any theme other than street reads the space rows.
    std::string key = theme == RavuzUzov::RacerTheme::street ? "street" : "space";
    key += ':';
    key += racerVehicleBodyText(body);
    key += ':';
    key += layoutWord(kind);
    return key;
}

// The result is a copy, nozzle and tail-light vectors included, so a caller may change it without
// touching the shared table.
std::optional<VehicleArtPose> find(const PoseTable& table, const std::string& key) {
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// Takes no vehicle ID and so cannot tell whether the vehicle is a legend one; choosing the table
// is up to the caller.
std::optional<VehicleArtPose> legendPose(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind) {
    return find(legendTable(), poseKey(theme, body, kind));
}

std::optional<VehicleArtPose> proPose(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind) {
    return find(proTable(), poseKey(theme, body, kind));
}

}  // namespace RacerRendering
