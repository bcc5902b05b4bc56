// Arbitrary bytes as a game content document: decode, then validate against a small
// inventory, with and without a file check, and ask the progression queries.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/GameContentValidation.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

// Decodes the bytes into one GameContent and sends that same value through two validation calls,
// then three queries at three indexes. Text that does not decode ends the run early. Both
// validation results are dropped, so the queries run whatever those results say.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RavuzUzov;
    GameContent content;
    try {
        content = Json::decodeText<GameContent>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Json::DecodeError&) {
        return 0;
    }
    // The file check below calls a path present when its length is even: "art/logo.png" has 12
    // characters and passes, "../up.png" has 9 and does not.
    const std::vector<AssetDeclaration> assets{
        {"street-logo", "street", AssetStatus::available, {"art/logo.png", "../up.png"}, std::nullopt},
        {"space-logo", "space", AssetStatus::planned, {}, "drawn.logo"},
    };
    (void)validateGameContent(content, 1, assets, AssetValidationPolicy::allowPlanned, {}, {});
    (void)validateGameContent(content, 1, assets, AssetValidationPolicy::requireProduction,
                              [](const std::string& path) { return path.size() % 2 == 0; }, {"drawn.logo"});
    // The try sits inside the loop, so a refusal at one index skips only that index's remaining
    // queries. The rival argument is half the index: 0, 6 and 500.
    for (const std::int64_t index : {std::int64_t{0}, std::int64_t{12}, std::int64_t{1000}}) {
        try {
            (void)event(content, index);
            (void)racedRival(content, index, index / 2, std::nullopt);
            (void)progressionDecision(content, RaceOutcome::playerWin, index);
        } catch (const GameRuleError&) {
        } catch (const RaceSimulationError&) {
        }
    }
    return 0;
}
