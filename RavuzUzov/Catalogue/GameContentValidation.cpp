/*
 * Checks a whole catalogue together with its asset inventory and collects the findings in one
 * list. Wrong collection sizes end the check at once; after that it goes from versions and
 * identifiers to single records, then to the references between them, the assets, the themes and
 * finally the depth tables. Helpers either answer yes or no or append to the list.
 * validateGameContentOrThrow runs the same check and turns the errors into one exception.
 */
#include "RavuzUzov/Catalogue/GameContentValidation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthValidation.h"
#include "RavuzUzov/Base/PathComponents.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RavuzUzov {

namespace {

// Bounds both the inventory and the number of references in one theme.
constexpr std::size_t kMaximumAssets = 512;
constexpr std::size_t kMaximumAssetPaths = 64;
// Paths and names are limited in bytes, so a character outside ASCII uses more than one in UTF-8.
constexpr std::size_t kMaximumPathBytes = 1024;
constexpr std::size_t kMaximumNameBytes = 128;

// Runs a validation of the race or vehicle rules and gives its error's textual form.
template <class Check>
std::optional<std::string> thrownText(Check&& check) {
    // Only the two rule errors become text; other exceptions pass on to the caller. An empty
    // result means the check passed.
    try {
        check();
    } catch (const GameRuleError& error) {
        return error.description();
    } catch (const RaceSimulationError& error) {
        return error.description();
    }
    return std::nullopt;
}

// The later checks build on these counts, such as twelve events forming three tiers of four. The
// asset limit bounds the work done per inventory.
bool collectionSizesHold(const GameContent& content, std::span<const AssetDeclaration> assets) {
    return content.vehicles.size() == 4 && content.courses.size() == 12 && content.rivals.size() == 12 &&
           content.events.size() == 12 && content.themes.size() == 2 && !assets.empty() &&
           assets.size() <= kMaximumAssets;
}

bool versionsHold(const ContentVersions& v) {
    // Schema, content and simulation must move together: 1, 1, 1 and 2, 2, 2 are accepted, while
    // content 2 with simulation 1 is refused.
    return (v.content == 1 || v.content == 2) && v.schema == v.content && v.mathRules == 1 && v.rewards == 1 &&
           v.simulation == v.content && v.randomAlgorithm == "splitmix64-v1";
}

// Keeps order and repeats, so the identifier check sees the list as it was written.
template <class T, class Project>
std::vector<std::string> idsOf(const std::vector<T>& entries, Project project) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) out.push_back(project(entry));
    return out;
}

// Gives a pointer into the content, usable only while its course list stays unchanged, or null
// when no course has the identifier.
const CourseDefinition* courseWithID(const GameContent& content, const std::string& id) {
    for (const auto& course : content.courses) {
        if (course.course.id == id) return &course;
    }
    return nullptr;
}

// Judges the text alone: the path must be relative, not empty, within the length limit and without
// a parent component. Whether a file exists is left to fileCheck.
bool isSafePath(std::string_view path) {
    if (path.empty() || path.size() > kMaximumPathBytes || path.front() == '/') return false;
    return !hasParentComponent(path);
}

bool ownershipAndPathsHold(const AssetDeclaration& asset) {
    if (asset.owner != "space" && asset.owner != "street" && asset.owner != "shared") return false;
    if (asset.paths.size() > kMaximumAssetPaths) return false;
    // An asset without paths must name an implementation key instead, so each accepted asset has
    // either files or a drawing in code.
    if (asset.paths.empty() &&
        (!asset.implementationKey || !ContentValidation::isValidIdentifier(*asset.implementationKey))) {
        return false;
    }
    return std::all_of(asset.paths.begin(), asset.paths.end(), [](const std::string& p) { return isSafePath(p); });
}

bool namesHold(const TextMap& names, const std::set<std::string>& keys) {
    // With distinct keys, equal sizes and no unknown key together mean that no expected key is
    // missing.
    if (names.size() != keys.size()) return false;
    for (const auto& [key, name] : names) {
        if (!keys.count(key) || name.empty() || name.size() > kMaximumNameBytes) return false;
    }
    return true;
}

const std::set<std::string>& courseStyleNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable.
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const auto style : allCourseStyles) out.emplace(Json::rawValue(style));
        return out;
    }();
    return names;
}

void checkAssets(std::span<const AssetDeclaration> assets, AssetValidationPolicy policy,
                 const AssetFileCheck& fileCheck, const std::set<std::string>& implementedKeys,
                 std::vector<ContentIssue>& issues) {
    for (const auto& asset : assets) {
        // A finding here does not skip the status checks below, so one asset can give two issues.
        if (!ownershipAndPathsHold(asset)) {
            issues.push_back(ContentIssue::error("Asset " + asset.id + " has invalid ownership or paths."));
        }
        if (asset.status == AssetStatus::planned) {
            // The policy decides how much a planned asset weighs: an error when production files
            // are required, otherwise a separate severity that validateGameContentOrThrow passes
            // over. Its files are not looked up in either case.
            const auto severity = policy == AssetValidationPolicy::requireProduction
                                      ? ContentIssue::Severity::error
                                      : ContentIssue::Severity::plannedAsset;
            issues.push_back({severity, "Asset " + asset.id + " is planned; production files are not complete."});
        } else if (!asset.paths.empty()) {
            // Without a file check the files cannot be confirmed, so the asset is reported rather
            // than assumed complete.
            if (!fileCheck) {
                issues.push_back(ContentIssue::error("Available asset " + asset.id + " needs a file check."));
            } else {
                for (const auto& path : asset.paths) {
                    if (!fileCheck(path)) {
                        issues.push_back(ContentIssue::error("Available asset " + asset.id + " has a missing file."));
                        // One missing file is enough; the break keeps it to one such issue per
                        // asset.
                        break;
                    }
                }
            }
        } else if (!implementedKeys.count(asset.implementationKey.value_or(std::string()))) {
            issues.push_back(ContentIssue::error("Available asset " + asset.id + " has no implemented native drawing."));
        }
    }
}

void checkThemePresentation(const ThemePresentation& presentation, std::span<const AssetDeclaration> assets,
                            std::vector<ContentIssue>& issues) {
    const std::string theme(Json::rawValue(presentation.theme));
    // The expected keys are the garage body names, the same set the catalogue's vehicle
    // identifiers must equal.
    if (!namesHold(presentation.vehicleNames, garageBodyNames())) {
        issues.push_back(ContentIssue::error("Theme " + theme + " lacks vehicle names."));
    }
    if (!namesHold(presentation.courseNames, courseStyleNames())) {
        issues.push_back(ContentIssue::error("Theme " + theme + " lacks course names."));
    }
    const auto& ids = presentation.assetIDs;
    if (ids.size() > kMaximumAssets) {
        issues.push_back(ContentIssue::error("Too many theme asset references."));
        // Stops before the set is built and each reference is looked up, so an oversized list
        // costs one issue.
        return;
    }
    // The views point into the presentation's own strings, which outlive this set.
    const std::set<std::string_view> distinct(ids.begin(), ids.end());
    if (ids.empty() || distinct.size() != ids.size()) {
        issues.push_back(ContentIssue::error("Invalid theme asset references."));
    }
    for (const auto& id : ids) {
        const AssetDeclaration* asset = assetDeclaration(assets, id);
        if (!asset) {
            issues.push_back(ContentIssue::error("Unknown asset reference: " + id + "."));
        } else if (asset->owner != theme && asset->owner != "shared") {
            issues.push_back(ContentIssue::error("Theme " + theme + " references another theme's asset: " + id + "."));
        }
    }
}

}  // namespace

std::vector<ContentIssue> validateGameContent(const GameContent& content, std::int64_t inventoryVersion,
                                              std::span<const AssetDeclaration> assets,
                                              AssetValidationPolicy policy, const AssetFileCheck& fileCheck,
                                              const std::set<std::string>& implementedKeys) {
    std::vector<ContentIssue> issues;
    if (!collectionSizesHold(content, assets)) {
        issues.push_back(ContentIssue::error("Invalid content collection size."));
        // The only early return: the checks below assume the collection sizes.
        return issues;
    }

    if (!versionsHold(content.versions)) {
        issues.push_back(ContentIssue::error("Unsupported content or rule version."));
    }
    // Both sides must agree: version 1 with depth tables is reported, and so is version 2 without
    // them.
    if (content.depth.has_value() != (content.versions.content != 1)) {
        issues.push_back(ContentIssue::error("Content version 2, and only version 2, carries the depth tables."));
    }

    const auto vehicleIDs = idsOf(content.vehicles, [](const VehicleDefinition& v) { return v.id; });
    checkIdentifiers(vehicleIDs, "vehicle", issues);
    checkIdentifiers(idsOf(content.courses, [](const CourseDefinition& c) { return c.course.id; }), "course", issues);
    checkIdentifiers(idsOf(content.rivals, [](const RivalDefinition& r) { return r.id; }), "rival", issues);
    checkIdentifiers(idsOf(content.events, [](const AssignedEvent& e) { return e.id; }), "event", issues);
    std::vector<std::string> assetIDs;
    for (const auto& asset : assets) assetIDs.push_back(asset.id);
    checkIdentifiers(assetIDs, "asset", issues);

    // Comparing sets ignores the order of the vehicles.
    if (std::set<std::string>(vehicleIDs.begin(), vehicleIDs.end()) != garageBodyNames()) {
        issues.push_back(ContentIssue::error("The catalogue must contain the four shared vehicles."));
    }

    for (const auto& vehicle : content.vehicles) {
        // The lambda delays validate() until thrownText can catch what it throws.
        if (auto text = thrownText([&] { vehicle.validate(); })) {
            issues.push_back(ContentIssue::error("Vehicle " + vehicle.id + ": " + *text));
        }
    }
    for (const auto& course : content.courses) {
        if (auto text = thrownText([&] { course.course.validate(); })) {
            issues.push_back(ContentIssue::error("Course " + course.course.id + ": " + *text));
        }
    }
    for (const auto& rival : content.rivals) {
        const auto& participant = rival.participant;
        if (std::find(vehicleIDs.begin(), vehicleIDs.end(), participant.vehicleID) == vehicleIDs.end()) {
            issues.push_back(ContentIssue::error("Rival " + rival.id + " references an unknown vehicle."));
        }
        if (auto text = thrownText([&] { participant.validate(); })) {
            issues.push_back(ContentIssue::error("Rival " + rival.id + ": " + *text));
        }
        // Catalogue rivals must come without a bonus or level; ExperienceRules::participant sets
        // these on a copy.
        if (participant.modifiers || participant.level) {
            issues.push_back(ContentIssue::error("Rival " + rival.id + " carries race modifiers."));
        }
    }

    for (std::size_t i = 0; i < content.events.size(); ++i) {
        const auto& event = content.events[i];
        // Whole-number division ties the tier to the position: indexes 0 to 3 are tier 1, 4 to 7
        // tier 2 and 8 to 11 tier 3. An event at index 5 must therefore say 5 / 4 + 1 = 2.
        if (event.tier != static_cast<std::int64_t>(i / 4 + 1)) {
            issues.push_back(ContentIssue::error("Event " + event.id + " has an invalid tier or order."));
        }
        if (!courseWithID(content, event.courseID)) {
            issues.push_back(ContentIssue::error("Event " + event.id + " references an unknown course."));
        }
        const bool rivalKnown = std::any_of(content.rivals.begin(), content.rivals.end(),
                                            [&](const RivalDefinition& r) { return r.id == event.rivalID; });
        if (!rivalKnown) {
            issues.push_back(ContentIssue::error("Event " + event.id + " references an unknown rival."));
        }
    }

    for (std::int64_t tier = 1; tier <= 3; ++tier) {
        std::set<CourseStyle> styles;
        for (const auto& event : content.events) {
            if (event.tier != tier) continue;
            // An unknown course was already reported above, so it is skipped here, though the tier
            // may then lack a style.
            if (const auto* course = courseWithID(content, event.courseID)) styles.insert(course->style);
        }
        // The set counts a style once, so a tier with two courses of the same style and four
        // events comes up short.
        if (styles.size() != allCourseStyles.size()) {
            issues.push_back(ContentIssue::error("Tier " + std::to_string(tier) + " must contain all four course styles."));
        }
    }

    const auto& exhibitions = content.exhibitionEventIDs;
    // The list needs four different identifiers, each belonging to a tier 3 event. As that tier
    // has four events when the order holds, the list must then name them all, in whatever order.
    const bool exhibitionsHold =
        exhibitions.size() == 4 && std::set<std::string>(exhibitions.begin(), exhibitions.end()).size() == 4 &&
        std::all_of(exhibitions.begin(), exhibitions.end(), [&](const std::string& id) {
            return std::any_of(content.events.begin(), content.events.end(),
                               [&](const AssignedEvent& e) { return e.id == id && e.tier == 3; });
        });
    if (!exhibitionsHold) {
        issues.push_back(ContentIssue::error("Exhibitions must rotate four fixed tier-three events."));
    }

    std::set<RacerTheme> themes;
    for (const auto& presentation : content.themes) themes.insert(presentation.theme);
    // Two presentations of the same theme pass the size check but leave one entry in this set.
    if (themes.size() != allRacerThemes.size()) {
        issues.push_back(ContentIssue::error("Both theme presentations are required."));
    }

    if (inventoryVersion != 1) issues.push_back(ContentIssue::error("Unsupported asset inventory version."));

    checkAssets(assets, policy, fileCheck, implementedKeys, issues);

    for (const auto& presentation : content.themes) checkThemePresentation(presentation, assets, issues);

    // Runs whenever the tables are present, even if the version check above has already objected
    // to them.
    if (content.depth) {
        auto depthIssues = validateDepthContent(*content.depth, content);
        // The messages are moved, not copied; depthIssues is not read afterwards.
        issues.insert(issues.end(), std::make_move_iterator(depthIssues.begin()),
                      std::make_move_iterator(depthIssues.end()));
    }
    return issues;
}

void validateGameContentOrThrow(const GameContent& content, std::int64_t inventoryVersion,
                                std::span<const AssetDeclaration> assets, const AssetFileCheck& fileCheck) {
    const auto issues =
        validateGameContent(content, inventoryVersion, assets, AssetValidationPolicy::allowPlanned, fileCheck, {});
    std::string text;
    bool any = false;
    for (const auto& issue : issues) {
        if (issue.severity != ContentIssue::Severity::error) continue;
        // Puts a line break between messages but not before the first or after the last. The flag
        // also decides whether to throw.
        if (any) text += '\n';
        text += issue.message;
        any = true;
    }
    // Thrown once, after the loop, so the caller gets all errors in one text.
    if (any) throw GameRuleError::invalid(text);
}

}  // namespace RavuzUzov
